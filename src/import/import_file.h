// An import file read line by line as UTF-8 text. Import files are Windows-1252 text, except a
// file that begins with a UTF-8 byte-order mark, or whose first block is valid UTF-8 holding at
// least one multi-byte character: that file is read as UTF-8 (without the mark). The choice is
// made once per file from its first block, so files of any size stream.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace importer {

// Size of the block that decides a file's encoding.
inline constexpr std::size_t kEncodingProbeSize = 64 * 1024;

// How the bytes of a file are to be read, decided from the file's first block.
struct FileEncoding {
    bool utf8 = false;       // the lines are UTF-8
    bool byteOrderMark = false;  // the file begins with the UTF-8 mark, left out of line 1
    long binaryLine = 0;     // the first line of the block holding a NUL byte (0: none)
};
// `block` is the file's first bytes; `wholeFile` tells whether it is the whole file.
FileEncoding ProbeEncoding(std::string_view block, bool wholeFile);

// The file open for input under its file number, closed when the object goes.
class ImportFile {
public:
    // Opens the file and reads its first block; raises the runtime's error when it cannot.
    ImportFile(std::string path, std::int16_t fileNumber);
    ~ImportFile();
    ImportFile(const ImportFile&) = delete;
    ImportFile& operator=(const ImportFile&) = delete;

    const std::string& Path() const { return m_path; }
    const FileEncoding& Encoding() const { return m_encoding; }
    long LineNumber() const { return m_lineNumber; }  // the line read last, 1 for the first

    bool AtEnd() const;
    // The next line as UTF-8, without its line end. A line holding a NUL byte raises error 13:
    // the file is no text file.
    std::string ReadLine();
    void Close();  // also done by the destructor; closing twice does nothing

private:
    std::string m_path;
    std::int16_t m_fileNumber;
    FileEncoding m_encoding;
    long m_lineNumber = 0;
    bool m_open = false;
};

}  // namespace importer
