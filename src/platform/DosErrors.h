#pragma once
// DOS error codes, as the DOS file services return them. Every failure of the drive layer comes
// back as one of these numbers (never as an exception); 0 means success.

namespace shelfmap {

constexpr int kDosOk = 0;
constexpr int kDosFileNotFound = 2;
constexpr int kDosPathNotFound = 3;
constexpr int kDosTooManyOpenFiles = 4;
constexpr int kDosAccessDenied = 5;
constexpr int kDosInvalidHandle = 6;
constexpr int kDosOutOfMemory = 8;
constexpr int kDosInvalidAccess = 12;
constexpr int kDosInvalidDrive = 15;
constexpr int kDosNotSameDevice = 17;
constexpr int kDosNoMoreFiles = 18;
constexpr int kDosWriteProtected = 19;
constexpr int kDosNotReady = 21;
constexpr int kDosSeekError = 25;
constexpr int kDosGeneralFailure = 31;
constexpr int kDosSharingViolation = 32;
constexpr int kDosFileExists = 80;

// The DOS code for an errno value. ENOENT maps to "file not found"; callers that know a
// directory was missing report kDosPathNotFound themselves.
int DosErrorFromErrno(int error);

} // namespace shelfmap
