// The runtime's numbered files: FreeFile, Open ... For <mode> Access <access> Lock <lock>,
// Line Input, Input, Print, Write, EOF, Close. Files hold bytes; callers convert text with
// Cp1252ToUtf8 / Utf8ToCp1252. Input files are read in chunks, so files of any size stream.
//
// Lock clauses take real operating-system locks, so a handle in this process or in another one
// meets them: an open whose access another handle's lock forbids, or whose lock forbids an access
// another handle already has, raises 70. Lock Read forbids reading, Lock Write writing, Lock Read
// Write both (an exclusive open); Shared forbids nothing. Output empties the file only once its
// open has passed the locks. Reading works on Input files, Print and Write on Output and Append
// files; other uses raise 54. Binary and Random files are opened for their locks only.
#pragma once

#include <string>

namespace vb {

enum class OpenMode { Input, Output, Append, Binary, Random };
enum class Access { Default, Read, Write, ReadWrite };
enum class LockKind { Shared, LockRead, LockWrite, LockReadWrite };

int FreeFile();  // lowest file number from 1 to 255 not in use
// Opens `path` under `fileNumber`. Raises 55 when the number is in use, 53 when an Input file is
// missing, 75 for a folder or a path that cannot be opened, 70 when another process holds a lock
// that the requested access conflicts with. An access that the mode cannot have (Input with Write,
// Output with Read) raises 5. `recordLength` is the buffer or record size, handed on as a 16-bit
// value: above 32767 it raises 6.
void Open(const std::string& path, OpenMode mode, int fileNumber, Access access = Access::Default,
          LockKind lock = LockKind::Shared, int recordLength = 0);
// Reads one line: it ends at a carriage return, and a line feed right after it is skipped. A file
// with no carriage return at all is read line by line at each line feed. Raises 62 at the end.
std::string LineInput(int fileNumber);
// Reads one comma-separated value (quotes removed, surrounding blanks skipped); raises 62 at the end.
std::string InputValue(int fileNumber);
bool Eof(int fileNumber);  // (EOF is a C macro)
void PrintLine(int fileNumber, const std::string& text);  // the text and CR LF
void WriteNumber(int fileNumber, double value);           // "1001", ".5" as Write # puts them, CR LF
void Close(int fileNumber);  // a number not in use is ignored
void CloseAll();
bool FileExists(const std::string& path);  // a regular file of that name
void Kill(const std::string& path);        // raises 53 when missing, 75 while this process has it open

}  // namespace vb
