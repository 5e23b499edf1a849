#include "import/import_file.h"

#include <algorithm>

#include "import/cells.h"
#include "platform/vb/error.h"
#include "platform/vb/file.h"
#include "platform/vb/text.h"

namespace importer {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kReadSize = 64 * 1024;

// Length of the UTF-8 sequence that `lead` begins (0 for a continuation byte).
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 0;
}

// Where a multi-byte character that the end of `bytes` cuts in two begins (the size when none).
std::size_t CutCharacterStart(std::string_view bytes) {
    const std::size_t first = bytes.size() > 3 ? bytes.size() - 3 : 0;
    for (std::size_t i = bytes.size(); i > first; --i) {
        const std::size_t length = SequenceLength(static_cast<unsigned char>(bytes[i - 1]));
        if (length == 0) continue;
        return i - 1 + length > bytes.size() ? i - 1 : bytes.size();
    }
    return bytes.size();
}

// Where the first CR or LF of `bytes` stands (the size when there is none). Looked for window by
// window, so that a file whose lines end in CR alone is not searched to its end for an LF at every
// line.
std::size_t LineEndIn(std::string_view bytes) {
    constexpr std::size_t kWindow = 256;
    for (std::size_t from = 0; from < bytes.size(); from += kWindow) {
        const std::string_view window = bytes.substr(from, kWindow);
        const std::size_t lineFeed = std::min(window.find('\n'), window.size());
        const std::size_t end = std::min(window.substr(0, lineFeed).find('\r'), lineFeed);
        if (end < window.size()) return from + end;
    }
    return bytes.size();
}

}  // namespace

void EncodingProbe::Feed(std::string_view bytes) {
    if (m_fed == 0 && bytes.starts_with(kByteOrderMark)) m_byteOrderMark = true;
    if (m_binaryLine == 0 && m_fed < kEncodingProbeSize) {
        const std::string_view probed = bytes.substr(0, static_cast<std::size_t>(kEncodingProbeSize - m_fed));
        const std::size_t nul = probed.find('\0');
        CountLinesUpTo(probed, nul == std::string_view::npos ? probed.size() : nul);
        if (nul != std::string_view::npos) m_binaryLine = m_line;
    }
    m_fed += bytes.size();
    if (!m_validUtf8) return;
    // A piece of ASCII alone, with no character cut before it, changes nothing: most files are
    // read through this one quick test.
    if (m_cut.empty() && vb::IsAscii(bytes)) return;
    const std::string joined = m_cut + std::string(bytes);
    const std::size_t cut = CutCharacterStart(joined);
    const std::string_view whole = std::string_view(joined).substr(0, cut);
    m_validUtf8 = vb::IsValidUtf8(whole);
    m_multiByte = m_multiByte || !vb::IsAscii(whole);
    m_cut = joined.substr(cut);
}

// Counts the line ends before `end`: CR, LF and CR LF each end one line.
void EncodingProbe::CountLinesUpTo(std::string_view bytes, std::size_t end) {
    for (std::size_t i = 0; i < end; ++i) {
        if (bytes[i] == '\r' || (bytes[i] == '\n' && !m_afterCarriageReturn)) ++m_line;
        m_afterCarriageReturn = bytes[i] == '\r';
    }
}

FileEncoding EncodingProbe::Result() const {
    FileEncoding encoding;
    encoding.byteOrderMark = m_byteOrderMark;
    encoding.utf8 = m_byteOrderMark || (m_validUtf8 && m_cut.empty() && m_multiByte);
    encoding.binaryLine = m_binaryLine;
    return encoding;
}

FileEncoding ProbeEncoding(std::string_view wholeFile) {
    EncodingProbe probe;
    probe.Feed(wholeFile);
    return probe.Result();
}

ImportFile::ImportFile(std::string path, std::int16_t fileNumber, char separator)
    : m_path(std::move(path)), m_fileNumber(fileNumber), m_separator(separator) {
    vb::Open(m_path, vb::OpenMode::Input, m_fileNumber);
    m_open = true;
    m_stream.open(m_path, std::ios::binary);
    if (!m_stream) vb::Raise(vb::kErrPathFileAccess);
    EncodingProbe probe;
    while (FillBuffer()) {
        probe.Feed(m_buffer);
        m_next = m_buffer.size();
    }
    m_encoding = probe.Result();
    Seek(0);
}

ImportFile::~ImportFile() {
    try {
        Close();
    } catch (const vb::Error&) {
        // The file number is released all the same; a destructor reports nothing.
    }
}

bool ImportFile::FillBuffer() {
    if (m_next < m_buffer.size()) return true;
    m_bufferStart += m_buffer.size();
    m_buffer.resize(kReadSize);
    m_next = 0;
    m_stream.read(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size()));
    m_buffer.resize(static_cast<std::size_t>(m_stream.gcount()));
    if (m_stream.bad()) vb::Raise(vb::kErrPathFileAccess);
    return !m_buffer.empty();
}

void ImportFile::Seek(std::uint64_t position) {
    if (position >= m_bufferStart && position <= m_bufferStart + m_buffer.size()) {
        m_next = static_cast<std::size_t>(position - m_bufferStart);
        return;
    }
    m_stream.clear();
    m_stream.seekg(static_cast<std::streamoff>(position));
    m_bufferStart = position;
    m_buffer.clear();
    m_next = 0;
}

bool ImportFile::AtEnd() { return !FillBuffer(); }

bool ImportFile::ReadRawLine(std::string& line, std::string& ending) {
    line.clear();
    ending.clear();
    if (!FillBuffer()) return false;
    while (FillBuffer()) {
        const std::size_t end = LineEndIn(std::string_view(m_buffer).substr(m_next)) + m_next;
        line.append(m_buffer, m_next, end - m_next);
        m_next = end;
        if (end == m_buffer.size()) continue;
        ending = m_buffer[end];
        ++m_next;
        if (ending == "\r" && FillBuffer() && m_buffer[m_next] == '\n') {
            ending += '\n';
            ++m_next;
        }
        break;
    }
    return true;
}

std::string ImportFile::ReadLine() {
    std::string bytes;
    std::string ending;
    if (!ReadRawLine(bytes, ending)) vb::Raise(vb::kErrInputPastEnd);
    ++m_lineNumber;
    if (m_lineNumber == 1 && m_encoding.byteOrderMark && bytes.starts_with(kByteOrderMark))
        bytes.erase(0, kByteOrderMark.size());
    if (m_separator == ',' && EndsInsideQuotes(bytes)) JoinQuotedLines(bytes, ending);
    if (bytes.find('\0') != std::string::npos)
        vb::Raise(vb::kErrTypeMismatch, "the line holds binary data: this is not a text file");
    // A line of ASCII reads the same in either encoding.
    if (m_encoding.utf8 ? vb::IsValidUtf8(bytes) : vb::IsAscii(bytes)) return bytes;
    return vb::Cp1252ToUtf8(bytes);
}

void ImportFile::JoinQuotedLines(std::string& row, std::string ending) {
    const std::uint64_t nextLine = Position();
    const long firstLine = m_lineNumber;
    const std::size_t firstLineSize = row.size();
    std::string line;
    std::string nextEnding;
    // An empty ending: the file ended with the row.
    while (!ending.empty() && row.size() < kMostRowBytes && ReadRawLine(line, nextEnding)) {
        ++m_lineNumber;
        row += ending;
        row += line;
        if (!EndsInsideQuotes(row)) return;
        ending = nextEnding;
    }
    // No closing quote: the cell ends with its own line, and the next line is a row again.
    row.resize(firstLineSize);
    m_lineNumber = firstLine;
    Seek(nextLine);
}

void ImportFile::Close() {
    if (!m_open) return;
    m_open = false;
    m_stream.close();
    vb::Close(m_fileNumber);
}

}  // namespace importer
