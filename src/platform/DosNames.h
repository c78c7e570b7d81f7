#pragma once
// DOS names for Linux directory entries.
//
// A Linux name that is a valid 8.3 name once put in upper case shows as that upper-case name
// (readme.txt shows as README.TXT). Every other name, and a name whose upper-case form another
// entry of the directory already holds, gets a VFAT-style alias: upper case, the characters DOS
// forbids turned into '_', leading dots and blanks dropped, a basis of up to six characters,
// "~N", and the first three characters of the last extension ("My Notes.backup.txt" becomes
// MYNOTE~1.TXT). The names are assigned from the directory's names in sorted order, so an
// unchanged directory always gives the same DOS names, whatever order it is read in.

#include <string>
#include <string_view>
#include <vector>

namespace shelfmap {

// True for a name DOS accepts as it stands: one to eight characters, optionally a dot and one to
// three more, each an upper-case letter, a digit or one of ! # $ % & ' ( ) - @ ^ _ ` { } ~.
bool IsDosName(std::string_view name);

// The text with the letters a to z put in upper case (DOS compares names that way).
std::string DosUpper(std::string_view text);

// True for a name that can stand for one directory entry on Linux: not empty, not "." or "..",
// at most 255 bytes, and free of '/', NUL and other control characters.
bool IsUsableEntryName(std::string_view name);

// The DOS names of one directory's entries. realNames are the entry names (without "." and "..")
// in any order; the result holds each one's DOS name at the same index. A name that cannot get
// an alias (a million similar names) gets an empty DOS name.
std::vector<std::string> AssignDosNames(const std::vector<std::string>& realNames);

// The DOS match of a find pattern ("*.*", "*.ZIP", "A?C.TXT") against a DOS name, as the
// name and extension fields of a directory entry are matched: '*' fills the rest of its field
// with '?', '?' matches any character or none. Letters are compared without regard to case.
// "." and ".." match "*.*" and "*".
bool MatchesDosPattern(std::string_view pattern, std::string_view dosName);

// A volume label in the form DOS returns it: upper case, characters DOS forbids turned into
// '_', trailing blanks dropped, at most eleven characters, with a dot after the eighth when it
// is longer than eight (BACKUPDISK1 becomes BACKUPDI.SK1).
std::string DosLabelForm(std::string_view label);

} // namespace shelfmap
