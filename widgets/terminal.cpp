// Questions on the terminal: prompts on standard output, one answer line per
// question from standard input.
#include <algorithm>
#include <cstdio>

#include "control/fortran_io.h"
#include "control/process_state.h"
#include "widgets/dialog_layer.h"

namespace vel {

namespace {

std::FILE* input = nullptr;  // null: standard input
// Once set, every later terminalRead fails at once without touching the stream, until
// setTerminalInput or the reset hook clears it.
bool inputEnded = false;

[[maybe_unused]] const bool resetRegistered = registerResetHook([] {
  input = nullptr;
  inputEnded = false;
});

}  // namespace

void terminalWrite(std::string_view text) { fio::writeStandardOutputText(text); }

bool terminalRead(int limit, std::string& line) {
  line.clear();
  if (inputEnded) return false;
  // Flushed first so the prompt is on screen before the read waits.
  fio::flushStandardOutput();
  std::FILE* in = input ? input : stdin;
  // One whole line is read, however long: what lies beyond the limit is
  // dropped, so that it can never answer the next question.
  bool any = false;
  for (;;) {
    int c = std::getc(in);
    if (c == EOF) {
      inputEnded = true;
      // A last line without its line end still answers its question.
      return any && !std::ferror(in);
    }
    any = true;
    if (c == '\n') break;
    // Characters past the limit are read but not stored: limit 3 and "abcdef" give "abc".
    if (static_cast<int>(line.size()) < limit) line.push_back(static_cast<char>(c));
  }
  return true;
}

int terminalYesNo(std::string_view question, int fallback) {
  std::string line;
  for (;;) {
    std::string prompt(1, '\n');
    prompt += question;
    prompt += " (Y/N): ";
    terminalWrite(prompt);
    // When input has ended, the caller's fallback comes back unchanged.
    if (!terminalRead(kAnswerLimit, line)) break;
    // An empty line becomes a blank, which is not a valid answer, so the question is asked again.
    const char c = line.empty() ? ' ' : line[0];
    if (c == 'Y' || c == 'y' || c == 'N' || c == 'n') {
      fallback = (c == 'Y' || c == 'y') ? 1 : 0;
      break;
    }
    dialogLine("<<<< Not allowed Option!");
  }
  terminalWrite("\n");
  return fallback;
}

void terminalText(int limit, std::string& value) {
  std::string line;
  // An empty or failed answer leaves value as it was.
  if (terminalRead(limit, line) && !line.empty()) value = line;
  terminalWrite("\n");
}

int leadingNumber(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  bool negative = false;
  if (i < line.size() && (line[i] == '+' || line[i] == '-')) negative = line[i++] == '-';
  long long v = 0;
  for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
    v = std::min<long long>(v * 10 + (line[i] - '0'), 1LL << 40);
  if (negative) v = -v;
  return static_cast<int>(std::clamp<long long>(v, -2147483647LL, 2147483647LL));
}

int terminalChoice(const std::vector<std::string_view>& items, int fallback) {
  const int n = static_cast<int>(items.size());
  std::string list, line;
  char number[16];
  for (;;) {
    list.assign(1, '\n');
    for (int k = 0; k < n; ++k) {
      std::snprintf(number, sizeof number, "%4d: ", k + 1);
      list += number;
      list += items[static_cast<size_t>(k)];
      list += '\n';
    }
    list += "\nOption: ";
    terminalWrite(list);
    if (!terminalRead(kAnswerLimit, line)) {
      terminalWrite("\n");
      return fallback;
    }
    const int v = leadingNumber(line);
    // A line with no number gives 0, which is out of range and re-asks.
    if (v >= 1 && v <= n) {
      terminalWrite("\n");
      return v;
    }
    dialogLine("<<<< Not allowed Option!");
  }
}

void setTerminalInput(std::FILE* in) {
  input = in;
  inputEnded = false;
}

}  // namespace vel
