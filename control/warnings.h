// Warnings, where they go, and the error file.
#pragma once

#include <string_view>

#include "control/types.h"

namespace vel {

struct WarningFields {
  int warningUnit;           // 6 standard output, 17 the error file, 0 nothing, or an application unit
  int warningsOn;            // 0: warnings are only counted
  int protocolOn;            // 1: VELFIN prints the end protocol
  int checkingOn;            // 1: data outside the axis scaling is reported
  int warningCount;          // warnings since VELINI
  char messageText[60];      // text of the warning being issued
  int errorDeviceMode;       // 0 CONS, 1 FILE
  char errorFileName[256];   // ERRFIL name or "velumo.err", then the name opened
  int errorFileNameSetOn;    // 1 after ERRFIL
  int errorFileOpenOn;       // 1 while the error file is open on unit 17
};

// Fixed unit numbers.
constexpr int kStandardOutputUnit = 6;
constexpr int kPlotUnit = 15;
constexpr int kDataUnit = 16;
constexpr int kErrorUnit = 17;

void ERRMES(int n);
void WARNIN(int n);
void WARNC1(int n, std::string_view text);
void WARNI1(int n, int value);
void QQSERR(std::string_view text);
void QQERRFIL();

void UNIT(int n);
void GETUNI(int& n);
void ERRDEV(FStr cdev);
void ERRFIL(FStr cfil);
void ERRMOD(FStr citem, FStr copt);

// The text of warning n (1..58); the Fortran-77 builds spell three differently.
std::string_view warningText(int n, bool fortran77 = kFortran77);

// Writes one record to the warning unit (opening the error file when needed).
void writeWarningRecord(std::string_view record);

}  // namespace vel
