// Alphabets and character codes: the base alphabet, the mixed alphabets that
// a string enters and leaves at shift characters (the instruction alphabet
// among them), the exponent, index and reset control characters, the
// language shift characters that write accented letters from plain ASCII,
// the input coding of codes above 126, and the mapping of a character into a
// reduced alphabet.
#pragma once

#include "control/types.h"

namespace vel {

// AlphabetCode: the six slots of the font store, and the instruction
// alphabet (only as a mixed alphabet).
enum AlphabetCode : int {
  kStandardAlphabet = 1,
  kGreekAlphabet = 2,
  kMathAlphabet = 3,
  kItalicAlphabet = 4,
  kScriptAlphabet = 5,
  kCyrillicAlphabet = 6,
  kInstructionAlphabet = 7,
};

// Public routines.
void BASALF(FStr calf);
void SMXALF(FStr calf, FStr cshift, FStr cback, int n);
void GMXALF(FStr calf, FBuf cshift, FBuf cback, int& n);
void GETALF(FBuf result);
void MIXALF();
void NEWMIX();
void SETMIX(FStr cchar, FStr cmix);
void GETMIX(FBuf result, FStr cmix);
void EUSHFT(FStr clan, FStr cchar);
void GETSHF(FStr clan, FBuf cchar);
void CHACOD(FStr copt);

// Per character, before anything else: handles the shift characters of the
// mixed alphabets (changing alph, the current alphabet) and the text of the
// instruction alphabet. Returns true when the character is consumed.
bool SMIXAL(int code, int& alph);
// Rewrites the n characters of s in place: language shift sequences become
// their letters, and the string is padded with one blank per sequence.
void STRSFT(char* s, int n);
// The internal character code of an input code under the character coding.
int QQGCOD(int code);
// Maps position index (code - 31) of the current alphabet into its reduced
// storage order; fallback is set to 1 when the character is to be taken
// from slot 1 at the returned position.
int GCSPEC(int index, int& fallback);
// The letters of the PostScript Symbol font that lie elsewhere: C and G, U
// and Y, c and g, u and y exchanged.
int QQGREEK(int code);

}  // namespace vel
