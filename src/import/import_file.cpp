#include "import/import_file.h"

#include <fstream>

#include "platform/vb/error.h"
#include "platform/vb/file.h"
#include "platform/vb/text.h"

namespace importer {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Length of the UTF-8 sequence that `lead` begins (0 for a continuation byte).
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 0;
}

// The block without a multi-byte character that the block's end cuts in two.
std::string_view WithoutCutCharacter(std::string_view block) {
    const std::size_t first = block.size() > 3 ? block.size() - 3 : 0;
    for (std::size_t i = block.size(); i > first; --i) {
        const std::size_t length = SequenceLength(static_cast<unsigned char>(block[i - 1]));
        if (length == 0) continue;
        return i - 1 + length > block.size() ? block.substr(0, i - 1) : block;
    }
    return block;
}

bool HasMultiByteCharacter(std::string_view bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

// Number of the line holding `pos`, by the line-end rule of the runtime: a carriage return ends
// a line; a file without one ends its lines at line feeds.
long LineOf(std::string_view block, std::size_t pos) {
    const char lineEnd = block.find('\r') != std::string_view::npos ? '\r' : '\n';
    long line = 1;
    for (std::size_t i = 0; i < pos; ++i)
        if (block[i] == lineEnd) ++line;
    return line;
}

}  // namespace

FileEncoding ProbeEncoding(std::string_view block, bool wholeFile) {
    FileEncoding encoding;
    if (const std::size_t nul = block.find('\0'); nul != std::string_view::npos)
        encoding.binaryLine = LineOf(block, nul);
    if (block.starts_with(kByteOrderMark)) {
        encoding.utf8 = encoding.byteOrderMark = true;
        return encoding;
    }
    const std::string_view whole = wholeFile ? block : WithoutCutCharacter(block);
    encoding.utf8 = HasMultiByteCharacter(whole) && vb::IsValidUtf8(whole);
    return encoding;
}

ImportFile::ImportFile(std::string path, std::int16_t fileNumber)
    : m_path(std::move(path)), m_fileNumber(fileNumber) {
    vb::Open(m_path, vb::OpenMode::Input, m_fileNumber);
    m_open = true;
    std::ifstream stream(m_path, std::ios::binary);
    std::string block(kEncodingProbeSize, '\0');
    stream.read(block.data(), static_cast<std::streamsize>(block.size()));
    block.resize(static_cast<std::size_t>(stream.gcount()));
    m_encoding = ProbeEncoding(block, stream.eof());
}

ImportFile::~ImportFile() {
    try {
        Close();
    } catch (const vb::Error&) {
        // The file number is released all the same; a destructor reports nothing.
    }
}

bool ImportFile::AtEnd() const { return vb::Eof(m_fileNumber); }

std::string ImportFile::ReadLine() {
    std::string bytes = vb::LineInput(m_fileNumber);
    ++m_lineNumber;
    if (m_lineNumber == 1 && m_encoding.byteOrderMark && bytes.starts_with(kByteOrderMark))
        bytes.erase(0, kByteOrderMark.size());
    if (bytes.find('\0') != std::string::npos)
        vb::Raise(vb::kErrTypeMismatch, "the line holds binary data: this is not a text file");
    if (m_encoding.utf8 && vb::IsValidUtf8(bytes)) return bytes;
    return vb::Cp1252ToUtf8(bytes);
}

void ImportFile::Close() {
    if (!m_open) return;
    m_open = false;
    vb::Close(m_fileNumber);
}

}  // namespace importer
