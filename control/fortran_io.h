// The Fortran-style output layer: records built from edit descriptors
// (In, Fw.d, Ew.d, A, nX, Tn) and the unit numbers they are written to.
//
// Units: 0 writes nothing, 6 is standard output, 15 the plot file, 16 data
// files, 17 the error file; any other unit given by the application writes to
// "fort.N" in the working directory, the name gfortran gives an unconnected unit.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace vel::fio {

// Edit descriptors. Each appends exactly w characters to out (asterisks when
// the value does not fit), except formatIFull, which widens instead.
void appendI(std::string& out, long long v, int w);
void appendF(std::string& out, double v, int w, int d);
void appendE(std::string& out, double v, int w, int d);
// Like In, but a number that does not fit is written in full.
void appendIFull(std::string& out, long long v, int w);

// Allocation-free forms for the hot paths: write exactly w characters to out.
void writeI(char* out, long long v, int w);
void writeF(char* out, double v, int w, int d);

// Reads a numeric field as an Fw.d edit descriptor does: blanks are ignored
// (an all-blank field is 0), and without a decimal point the last d digits
// are the fraction. False for anything that is not such a number or whose
// value overflows.
bool readF(std::string_view field, int d, double& value);
// The same field taken apart: its value is digits * 10^exponent, which may
// lie beyond the range of a double; scientific tells that the field gave an
// exponent ("2.969E-02", "2.969+311").
struct DecimalField {
  double digits = 0;  // the significant digits as an integer, signed
  int exponent = 0;
  bool scientific = false;
};
bool readDecimal(std::string_view field, int d, DecimalField& value);
// digits * 10^exponent: infinity beyond the range of a double.
double decimalValue(const DecimalField& field);

std::string formatI(long long v, int w);
std::string formatF(double v, int w, int d);
std::string formatE(double v, int w, int d);

// One record under construction. Column positioning (Tn) may move back and
// overwrite, as in Fortran.
class Rec {
 public:
  Rec& A(std::string_view s);
  Rec& I(long long v, int w);
  Rec& F(double v, int w, int d);
  Rec& E(double v, int w, int d);
  Rec& X(int n);
  Rec& T(int column);  // 1-based column for the next character
  const std::string& str() const { return text_; }
  operator std::string_view() const { return text_; }

 private:
  void put(std::string_view s);
  std::string text_;
  size_t pos_ = 0;
};

// A buffered output file written with large blocks.
class OutFile {
 public:
  enum class Mode { Create, Append };
  OutFile() = default;
  ~OutFile();
  OutFile(const OutFile&) = delete;
  OutFile& operator=(const OutFile&) = delete;

  bool open(const std::string& path, Mode mode);
  void write(const void* data, size_t n);
  void line(std::string_view s) {
    write(s.data(), s.size());
    write("\n", 1);
  }
  bool flush();
  // Flushes and closes; false when any write, the flush or the close failed.
  bool close();
  bool isOpen() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }

  // Whether one of the open files is the file that fd refers to.
  static bool anyIs(int fd);

  // In the child process of a fork: the bytes that every open file holds
  // are the parent's, which writes them itself; the child drops them, so
  // that they are not written twice when it exits (the file then holds what
  // each process wrote, as if nothing had been buffered).
  static void dropBuffersAfterFork();

 private:
  void joinOpenList();
  void leaveOpenList();

  static constexpr size_t kBufferSize = 1 << 18;
  int fd_ = -1;
  bool failed_ = false;
  std::unique_ptr<char[]> buf_;
  size_t len_ = 0;
  std::string path_;
  OutFile* prevOpen_ = nullptr;  // the list of open files
  OutFile* nextOpen_ = nullptr;
};

// Units.
void writeRecord(int unit, std::string_view record);
int openUnit(int unit, const std::string& path, OutFile::Mode mode);  // 0 on success
bool closeUnit(int unit);  // false when the data could not be written
bool isUnitOpen(int unit);
OutFile* unitFile(int unit);  // the open file of a unit, or nullptr
void flushStandardOutput();
// Writes text to standard output (or its capture) as it stands, without
// ending a record: the prompts of questions asked on the terminal.
void writeStandardOutputText(std::string_view text);
// Flushes and closes every unit the library has open (before the program stops).
void closeAllUnits();

// Whether the two descriptors refer to one file (the same device and
// inode): another name or a link for a file counts as that file.
bool sameFile(int fdA, int fdB);

// Units opened for reading (data files, colour tables, files to include).
// Binary and text reads share one handle; the caller knows the file's layout.
int openInputUnit(int unit, const std::string& path);  // 0 on success
std::FILE* inputUnit(int unit);                          // nullptr when not open
void closeInputUnit(int unit);

// Tests: send every record of a unit to a string instead of its stream.
void captureUnit(int unit, std::string* sink);

}  // namespace vel::fio
