// An import file read row by row as UTF-8 text. Import files are Windows-1252 text, except a file
// that begins with a UTF-8 byte-order mark, or that is valid UTF-8 as a whole and holds at least
// one multi-byte character: that file is read as UTF-8 (without the mark). The whole file is
// scanned once when it is opened, so that a first accented character far down the file decides
// as well as one on line 1; the rows are then read as a stream.
//
// A line ends at a carriage return, a line feed or the pair CR LF, whatever mix the file holds.
// In a comma-separated file a quoted cell may hold line breaks: its row then runs on over the
// following lines, with the breaks kept in the cell as the file holds them. A quoted cell whose
// closing quote does not come before the end of the file, or within kMostRowBytes, ends at the
// end of its own line (the following lines are rows of their own).
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

namespace importer {

// Size of the block at the start of a file that is searched for binary data (NUL bytes).
inline constexpr std::size_t kEncodingProbeSize = 64 * 1024;
// Most bytes of a row whose quoted cell runs over several lines.
inline constexpr std::size_t kMostRowBytes = 64 * 1024;

// How the bytes of a file are to be read.
struct FileEncoding {
    bool utf8 = false;           // the lines are UTF-8
    bool byteOrderMark = false;  // the file begins with the UTF-8 mark, left out of line 1
    long binaryLine = 0;         // the first line of the first block holding a NUL byte (0: none)
};

// Decides a file's encoding from its bytes, fed in pieces of any size.
class EncodingProbe {
public:
    void Feed(std::string_view bytes);
    // The encoding, once every byte of the file has been fed.
    FileEncoding Result() const;

private:
    void CountLinesUpTo(std::string_view bytes, std::size_t end);

    std::uint64_t m_fed = 0;        // bytes fed so far
    std::string m_cut;              // the start of a multi-byte character cut by the last piece's end
    bool m_validUtf8 = true;
    bool m_multiByte = false;
    bool m_byteOrderMark = false;
    long m_line = 1;                // the line the next byte belongs to
    bool m_afterCarriageReturn = false;
    long m_binaryLine = 0;
};
FileEncoding ProbeEncoding(std::string_view wholeFile);

// The file open for input under its file number, closed when the object goes.
class ImportFile {
public:
    // Opens the file and scans it; raises the runtime's error when it cannot. `separator` is the
    // file's cell separator: with a comma, quoted cells may run over line breaks.
    ImportFile(std::string path, std::int16_t fileNumber, char separator);
    ~ImportFile();
    ImportFile(const ImportFile&) = delete;
    ImportFile& operator=(const ImportFile&) = delete;

    const std::string& Path() const { return m_path; }
    const FileEncoding& Encoding() const { return m_encoding; }
    long LineNumber() const { return m_lineNumber; }  // the last line of the row read last, 1 for the first

    bool AtEnd();
    // The next row as UTF-8, without its line end. A row holding a NUL byte raises error 13: the
    // file is no text file.
    std::string ReadLine();
    void Close();  // also done by the destructor; closing twice does nothing

private:
    // The next line's bytes and its line end ("" at the end of the file); false at the end.
    bool ReadRawLine(std::string& line, std::string& ending);
    // Adds the following lines to a row whose last quoted cell is still open, up to the line
    // that closes it; `ending` is the row's line end.
    void JoinQuotedLines(std::string& row, std::string ending);
    bool FillBuffer();
    std::uint64_t Position() const { return m_bufferStart + m_next; }
    void Seek(std::uint64_t position);

    std::string m_path;
    std::int16_t m_fileNumber;
    char m_separator;
    FileEncoding m_encoding;
    long m_lineNumber = 0;
    bool m_open = false;
    std::ifstream m_stream;
    std::string m_buffer;             // bytes read ahead
    std::size_t m_next = 0;           // the next byte of the buffer to read
    std::uint64_t m_bufferStart = 0;  // offset in the file of the buffer's first byte
};

}  // namespace importer
