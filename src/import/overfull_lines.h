// Lines of a comma-separated file that hold more cells than the file has columns: their values
// cannot be placed (an unquoted comma inside a value splits it in two, and the values after it
// would land in the wrong columns), so such a line is not imported, and the user is told once, at
// the end of the file, which lines those were.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "import/import_file.h"

namespace importer {

class OverfullLines {
public:
    explicit OverfullLines(std::size_t columns) : m_columns(columns) {}

    // True when the line read last holds more cells than the file has columns: it is noted, and
    // the caller skips it.
    bool Skip(const ImportFile& file, std::size_t cells) {
        if (cells <= m_columns) return false;
        m_lines.push_back(file.LineNumber());
        return true;
    }
    // Shows the lines skipped (the first few, then how many more), when there were any.
    void Show(const std::string& path) const;

private:
    std::size_t m_columns;
    std::vector<long> m_lines;
};

}  // namespace importer
