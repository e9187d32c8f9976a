"""The colour table a plot starts with depends on the device."""
import harness
from harness import ScratchTest


class Tables(ScratchTest):
    def test_start_tables_and_temperature_entries(self):
        for device, table in (("POST", "RGREY"), ("PS", "RAIN ")):
            out = self.run_program("tables", device).stdout.splitlines()
            self.assertEqual(out[:4], [f"table {table}", "entry 149 FD3700", "entry 150 FF3900",
                                       " <<<< Warning   2: Incorrect parameter in GETIND!   ( 300)"])


if __name__ == "__main__":
    harness.main()
