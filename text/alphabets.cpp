/*
 * Implements the alphabet routines on the shared global state: the setters store the base
 * alphabet, mixed-alphabet slots, control characters, language shift characters and input coding,
 * and the getters read them back. SMIXAL, STRSFT, QQGCOD and GCSPEC use that state while text is
 * drawn. STRSFT rewrites a string before drawing, SMIXAL then sees each character first, and
 * QQGCOD and GCSPEC turn the rest into a position in an alphabet slot. The coding tables are built
 * once, on first use, from latin1Of and the Latin-2 tables.
 */
#include "text/alphabets.h"

#include <array>
#include <string_view>

#include "control/level.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "output/pdf.h"
#include "text/instructions.h"

namespace vel {

namespace {

constexpr std::string_view kAlphabetKeywords = "STAN+GREE+MATH+ITAL+SCRI+RUSS+INST";
constexpr std::string_view kLanguageKeywords = "GERM+DANI+SPAN+FREN+ACUT+GRAV+CIRC";
// Matches the seven keywords of kLanguageKeywords; shiftCharacters, kShiftStart, kShiftCount and
// kFirst are all indexed by the 0-based language.
constexpr int kLanguages = 7;

// The letters that may follow each language's shift character, and the
// internal code each gives.
constexpr std::string_view kShiftLetters = "AOUaousAOEaoeNn!?CcEIeiAEIOUaeiouAEIOUaeiouAEIOUaeiou";
// Each start is the one before plus its count (7 + 6 = 13, ...); the last slice ends at 43 + 10 =
// 53, the length of kShiftLetters.
constexpr int kShiftStart[kLanguages] = {0, 7, 13, 17, 23, 33, 43};
constexpr int kShiftCount[kLanguages] = {7, 6, 4, 6, 10, 10, 10};
constexpr int kSpanishCodes[4] = {140, 141, 185, 186};

// Codes of one language run on from kFirst, e.g. the third German letter (k = 2) gives 127 + 2 =
// 129; Spanish alone takes its four codes from kSpanishCodes.
int shiftLetterCode(int language, int k) {
  if (language == 2) return kSpanishCodes[k];
  static constexpr int kFirst[kLanguages] = {127, 134, 140, 142, 148, 158, 168};
  return kFirst[language] + k;
}

// The ISO-8859-1 code of the internal codes 127..190 (the last four, the
// Icelandic letters, beyond the PDF writer's table).
int latin1Of(int code) {
  switch (code) {
    case 187: return 208;
    case 188: return 240;
    case 189: return 222;
    case 190: return 254;
    default: return latin1CodeOf(code);
  }
}

// The ISO-8859-2 letters that ISO-8859-1 lacks, in the order of the internal
// codes 191..240.
constexpr int kLatin2Only[50] = {161, 163, 165, 166, 169, 170, 171, 172, 174, 175, 177, 179, 181, 182, 185, 186, 187,
                                 188, 190, 191, 192, 195, 197, 198, 200, 202, 204, 207, 209, 210, 213, 216, 217, 219,
                                 222, 224, 227, 229, 230, 232, 234, 236, 239, 241, 242, 245, 248, 249, 251, 254};
constexpr int kLatin2Blanks[15] = {160, 162, 164, 167, 168, 173, 176, 178, 180, 183, 184, 189, 215, 247, 255};

struct CodingTables {
  std::array<unsigned char, 256> iso1{};
  std::array<unsigned char, 256> iso2{};
};

// Each table maps an input byte to an internal code: bytes below 127 map to themselves, other
// bytes to a blank unless an internal code is placed there.
CodingTables makeCodingTables() {
  CodingTables t;
  for (int c = 0; c < 256; ++c) t.iso1[c] = t.iso2[c] = static_cast<unsigned char>(c < 127 ? c : ' ');
  // Inverts latin1Of, so the ISO-8859-1 byte of each internal code 127..190 reads back as that
  // code.
  for (int code = 127; code <= 190; ++code) t.iso1[latin1Of(code)] = static_cast<unsigned char>(code);
  t.iso2 = t.iso1;  // the letters both codings share
  // Blanking must follow the copy from iso1 and come before the Latin-2-only letters are placed,
  // so that those letters win where positions overlap.
  for (int c : kLatin2Blanks) t.iso2[c] = ' ';
  for (int i = 0; i < 50; ++i) t.iso2[kLatin2Only[i]] = static_cast<unsigned char>(191 + i);
  return t;
}

// Built on the first call; a function-local static is initialised only once.
const CodingTables& codingTables() {
  static const CodingTables t = makeCodingTables();
  return t;
}

inline int byteOf(char c) { return static_cast<unsigned char>(c); }

// The first character of a character argument as a code (a blank when empty).
inline int firstCode(FStr s) { return byteOf(s.at(0)); }

// SETMIX and GETMIX compare three characters of their keyword.
int controlCharacterIndex(FStr cmix) {
  // The blank in the fourth place lets a keyword such as "EXPO" match the entry "EXP "; the index
  // i selects controlCharacters[i - 1] in keyword order.
  char key[4] = {cmix.at(0), cmix.at(1), cmix.at(2), ' '};
  return lookupKeyword("EXP +IND +RES +LEG +TEX ", std::string_view(key, 4));
}

void assignCharacter(FBuf out, int code) {
  const char c = static_cast<char>(code);
  out.assign(std::string_view(&c, 1));
}

}  // namespace

// An unknown keyword leaves both the base and the current alphabet unchanged.
void BASALF(FStr calf) {
  CHKINI("BASALF");
  const int i = JQQIND(kAlphabetKeywords, 6, calf);
  if (i == 0) return;
  VELGLB.baseAlphabet = i;
  VELGLB.currentAlphabet = i;
}

void SMXALF(FStr calf, FStr cshift, FStr cback, int n) {
  CHKINI("SMXALF");
  // n is the 1-based slot, 1..6; a nonzero result from the range check ends the call.
  if (JQQVAL(n, 1, 6) != 0) return;
  const int i = lookupKeyword(kAlphabetKeywords, calf);
  if (i == 0) return;
  VelGlobal& g = VELGLB;
  // The base alphabet cannot also be a mixed one: warning 19, and nothing is stored.
  if (i == g.baseAlphabet) {
    WARNIN(19);
    return;
  }
  g.mixedAlphabetsOn = 1;
  g.mixedAlphabets[n - 1] = i;
  g.mixedShiftInCharacters[n - 1] = firstCode(cshift);
  g.mixedShiftOutCharacters[n - 1] = firstCode(cback);
}

void GMXALF(FStr calf, FBuf cshift, FBuf cback, int& n) {
  CHKINI("GMXALF");
  // Outputs are cleared first, so an unknown alphabet or one in no slot yields n = 0 and empty
  // strings.
  n = 0;
  cshift.assign("");
  cback.assign("");
  const int i = lookupKeyword(kAlphabetKeywords, calf);
  if (i == 0) return;
  const VelGlobal& g = VELGLB;
  // Only the first slot holding the alphabet is reported.
  for (int k = 0; k < 6; ++k) {
    if (g.mixedAlphabets[k] == i) {
      n = k + 1;
      assignCharacter(cshift, g.mixedShiftInCharacters[k]);
      assignCharacter(cback, g.mixedShiftOutCharacters[k]);
      return;
    }
  }
}

void GETALF(FBuf result) {
  CHKINI("GETALF");
  static constexpr std::string_view kNames[6] = {"STANDARD", "GREEK", "MATHEMATIC", "ITALIC", "SCRIPT", "RUSSIAN"};
  const int a = VELGLB.baseAlphabet;
  result.assign(a >= 1 && a <= 6 ? kNames[a - 1] : "");
}

void MIXALF() {
  CHKINI("MIXALF");
  VELGLB.controlCharactersOn = 1;
}

void NEWMIX() {
  CHKINI("NEWMIX");
  char* c = VELGLB.controlCharacters;
  c[0] = '^';
  c[1] = '_';
  c[2] = '%';
}

void SETMIX(FStr cchar, FStr cmix) {
  CHKINI("SETMIX");
  const int i = controlCharacterIndex(cmix);
  if (i != 0) VELGLB.controlCharacters[i - 1] = cchar.at(0);
}

void GETMIX(FBuf result, FStr cmix) {
  CHKINI("GETMIX");
  const int i = controlCharacterIndex(cmix);
  result.assign(i == 0 ? std::string_view(" ") : std::string_view(&VELGLB.controlCharacters[i - 1], 1));
}

void EUSHFT(FStr clan, FStr cchar) {
  CHKINI("EUSHFT");
  VelGlobal& g = VELGLB;
  // While shift characters are off, all seven are cleared first, so stale values cannot cause a
  // false clash below.
  if (g.shiftCharactersOn != 1) {
    for (int& c : g.shiftCharacters) c = 0;
  }
  const int i = lookupKeyword(kLanguageKeywords, clan);
  if (i == 0) return;
  const int c = firstCode(cchar);
  // A character already used by another language is refused with warning 57; giving the same
  // language its own character again is allowed.
  for (int k = 0; k < kLanguages; ++k) {
    if (k != i - 1 && g.shiftCharacters[k] == c) {
      WARNIN(57);
      return;
    }
  }
  g.shiftCharactersOn = 1;
  g.shiftCharacters[i - 1] = c;
}

void GETSHF(FStr clan, FBuf cchar) {
  CHKINI("GETSHF");
  const int i = lookupKeyword(kLanguageKeywords, clan);
  if (i == 0) return;
  const VelGlobal& g = VELGLB;
  if (g.shiftCharactersOn == 1)
    assignCharacter(cchar, g.shiftCharacters[i - 1]);
  else
    cchar.assign(" ");
}

void CHACOD(FStr copt) {
  CHKINI("CHACOD");
  // STAN, ISO1 and ISO2 become codings 0, 1 and 2.
  const int i = lookupKeyword("STAN+ISO1+ISO2", copt);
  if (i != 0) VELGLB.characterCoding = i - 1;
}

bool SMIXAL(int code, int& alph) {
  VelGlobal& g = VELGLB;
  if (g.mixedAlphabetsOn != 1) return false;
  // With no mixed alphabet active, only a shift-in character of an occupied slot is consumed; it
  // records the shift-out to wait for and switches alph.
  if (g.mixedAlphabetActive == 0) {
    for (int k = 0; k < 6; ++k) {
      if (g.mixedAlphabets[k] != 0 && g.mixedShiftInCharacters[k] == code) {
        g.awaitedShiftOut = g.mixedShiftOutCharacters[k];
        g.mixedAlphabetActive = 1;
        alph = g.mixedAlphabets[k];
        if (alph == kInstructionAlphabet) {
          g.instructionLength = 0;
          g.instructionLetterSeen = 0;
        }
        return true;
      }
    }
    return false;
  }
  // The shift-out returns to the string's base alphabet, first passing any collected instruction
  // to INSCMD.
  if (code == g.awaitedShiftOut) {
    g.mixedAlphabetActive = 0;
    if (alph == kInstructionAlphabet && g.instructionLength > 0) INSCMD(g.instructionBuffer, g.instructionLength);
    alph = g.stringBaseAlphabet;
    return true;
  }
  // Inside other mixed alphabets every character except the shift-out is drawn normally.
  if (alph != kInstructionAlphabet) return false;
  const char c = static_cast<char>(code);
  if (c == ' ') return true;
  const bool valueCharacter = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'X' || c == 'x';
  if (valueCharacter) {
    // A full buffer keeps overwriting its last character.
    if (g.instructionLength < kInstructionBufferLength) ++g.instructionLength;
    g.instructionBuffer[g.instructionLength - 1] = c;
    return true;
  }
  // A letter starts a new instruction; the previous one is executed only if it began with a
  // letter. For "H12W", "H12" is run when 'W' arrives, and a leading "12" with no letter is
  // overwritten.
  if (g.instructionLetterSeen == 1) INSCMD(g.instructionBuffer, g.instructionLength);
  g.instructionLetterSeen = 1;
  g.instructionBuffer[0] = c;
  g.instructionLength = 1;
  return true;
}

void STRSFT(char* s, int n) {
  const VelGlobal& g = VELGLB;
  if (g.shiftCharactersOn != 1 || n <= 0) return;
  int out = 0;
  int i = 0;
  while (i < n) {
    const int c = byteOf(s[i]);
    int language = -1;
    // A shift character in the last place has no letter after it and is copied as it stands.
    if (i < n - 1) {
      for (int k = 0; k < kLanguages; ++k) {
        if (g.shiftCharacters[k] != 0 && g.shiftCharacters[k] == c) language = k;
      }
    }
    if (language < 0) {
      s[out++] = s[i++];
      continue;
    }
    const char next = s[i + 1];
    if (byteOf(next) == c) {  // a doubled shift character stands for itself
      s[out++] = s[i];
      i += 2;
      continue;
    }
    const std::string_view letters = kShiftLetters.substr(static_cast<size_t>(kShiftStart[language]),
                                                          static_cast<size_t>(kShiftCount[language]));
    // For German, shift plus 'o' finds k = 4 in "AOUaous" and gives code 131.
    const size_t k = letters.find(next);
    if (k == std::string_view::npos) {
      // An unknown letter leaves the shift character in place; the letter itself is copied on the
      // next pass.
      WARNC1(18, std::string_view(&next, 1));
      s[out++] = s[i++];
      continue;
    }
    const int code = shiftLetterCode(language, static_cast<int>(k));
    // Under ISO codings the letter is written as its ISO-8859-1 byte, which QQGCOD maps back to
    // the internal code when the character is drawn.
    s[out++] = static_cast<char>(g.characterCoding == 0 ? code : latin1Of(code));
    i += 2;
  }
  // Each two-character sequence shortened the text by one; the freed tail is blanked so the length
  // stays n.
  for (; out < n; ++out) s[out] = ' ';
}

int QQGCOD(int code) {
  // Codes outside 127..255, and all codes under coding 0, pass through unchanged.
  if (code < 127 || code > 255) return code;
  const int coding = VELGLB.characterCoding;
  if (coding == 1) return codingTables().iso1[code];
  if (coding == 2) return codingTables().iso2[code];
  return code;
}

int GCSPEC(int index, int& fallback) {
  const VelGlobal& g = VELGLB;
  fallback = 0;
  const int alph = g.currentAlphabet;
  // Alphabets holding a full character set use the position as it is.
  if (alph < 1 || alph > 6 || g.alphabetSlots[alph - 1].fullCharacterSet == 1) return index;
  if (alph == kCyrillicAlphabet) {
    if (index > 95) {
      fallback = 1;
      return 32;
    }
    // Cyrillic: index 66 becomes 38 and index 34 becomes 8; unmatched positions fall back to slot
    // 1 unchanged, and positions above 95 to position 32 of slot 1.
    if (index >= 66) return index - 28;
    if (index >= 34 && index <= 63) return index - 26;
    if (index >= 29 && index <= 31) return index - 24;
    if (index >= 5 && index <= 7) return index - 3;
    fallback = 1;
    return index;
  }
  if (alph == kItalicAlphabet && g.strokeFontKind == 3) {
    // This italic keeps only two ranges: 66..91 becomes 2..27 and 99..101 becomes 28..30.
    if (index >= 66 && index <= 91) return index - 64;
    if (index >= 99 && index <= 101) return index - 71;
    fallback = 1;
    return index;
  }
  if (index > 95) {
    // Script keeps positions above 95: index 96 becomes 54.
    if (alph == kScriptAlphabet) return index - 42;
    fallback = 1;
    return 32;
  }
  // Other reduced alphabets: index 66 becomes 28 and index 34 becomes 2; other positions below 96
  // fall back to slot 1 unchanged.
  if (index >= 66 && index <= 91) return index - 38;
  if (index >= 34 && index <= 59) return index - 32;
  fallback = 1;
  return index;
}

int QQGREEK(int code) {
  // Each case is paired with its inverse, so a second call restores the code.
  switch (code) {
    case 67: return 71;
    case 71: return 67;
    case 85: return 89;
    case 89: return 85;
    case 99: return 103;
    case 103: return 99;
    case 117: return 121;
    case 121: return 117;
    default: return code;
  }
}

}  // namespace vel
