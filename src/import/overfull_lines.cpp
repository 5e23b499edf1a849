/*
 * Builds the single end-of-file message for the lines that OverfullLines skipped, numbering at
 * most twenty of them and counting the rest.
 */
#include "import/overfull_lines.h"

#include "platform/ui/ui_service.h"

namespace importer {

namespace {

// Lines numbered in the message: the first few, then how many more.
constexpr std::size_t kMostLinesNamed = 20;

}  // namespace

void OverfullLines::Show(const std::string& path) const {
    if (m_lines.empty()) return;
    std::string numbers;
    // Example: 23 skipped lines list the first 20 numbers joined by ", ", then " and 3 more".
    for (std::size_t i = 0; i < m_lines.size() && i < kMostLinesNamed; ++i)
        numbers += (i == 0 ? "" : ", ") + std::to_string(m_lines[i]);
    if (m_lines.size() > kMostLinesNamed) numbers += " and " + std::to_string(m_lines.size() - kMostLinesNamed) + " more";
    // A single line switches the wording to singular ("One line ... was ... it holds"); otherwise
    // the count starts the message.
    const bool one = m_lines.size() == 1;
    ui::Ui().MsgBox(std::string(one ? "One line" : std::to_string(m_lines.size()) + " lines") + " of " + path +
                        (one ? " was" : " were") + " not imported: " + (one ? "it holds" : "they hold") +
                        " more cells than the header line names columns, so the values cannot be placed (an "
                        "unquoted comma inside a value, such as 1,500.00, splits it in two).\r\n\r\n" +
                        (one ? "Line " : "Lines ") + numbers + ".",
                    ui::MsgStyle::Ok, "Lumetra Import");
}

}  // namespace importer
