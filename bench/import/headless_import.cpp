#include "headless_import.h"

#include <chrono>

#include "database/connection.h"
#include "import/csv_import.h"
#include "import/delimited_import.h"
#include "import/iif_import.h"
#include "import/import_state.h"
#include "platform/vb/file.h"
#include "platform/vb/text.h"

namespace importfixtures {

std::optional<importer::MappedDataType> GeneratedFileMapping::Show() {
    importer::gasFieldLinks.assign(1, "");
    for (const std::string& link : MappedLinks(m_kind)) importer::gasFieldLinks.push_back(link);
    importer::gnFieldCount = static_cast<std::int16_t>(importer::gasFieldLinks.size() - 1);
    importer::gbHasHeader = kMappedFilesHaveHeader;
    importer::gbServiceParts = false;
    importer::gbAbort = false;
    return m_kind == RecordKind::Customers ? importer::MappedDataType::Customers : importer::MappedDataType::Products;
}

HeadlessResult RunHeadlessImport(const HeadlessImport& import) {
    HeadlessResult result;
    // Every box is recorded as shown; none is expected, so each gets the user's default answer.
    ui::ScriptedUiService service([](const std::string&) {});
    if (import.onYield) service.OnDoEvents(import.onYield);
    const ui::ScopedUi installed(service);

    importer::ResetImportState();
    database::gsAppPath = import.appFolder;
    importer::gsFileName = import.file;
    importer::giFileNum = static_cast<std::int16_t>(vb::FreeFile());
    UnseenLabels labels;
    GeneratedFileMapping mapping(import.kind);

    const std::string extension = vb::UCase(import.file.size() >= 3 ? import.file.substr(import.file.size() - 3) : "");
    const auto start = std::chrono::steady_clock::now();
    try {
        if (extension == "IIF") {
            importer::ImportIIF(labels);
        } else if (extension == "CSV") {
            importer::ImportCSV(labels, mapping);
        } else if (const auto type = mapping.Show()) {
            importer::ImportDelimited(*type, labels);
        }
    } catch (const ui::ProgramEnded&) {
        result.cancelled = true;
    }
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.cancelled = result.cancelled || importer::gbAbort;
    result.boxes = service.Shown();

    vb::CloseAll();
    database::CloseMainDB();
    return result;
}

}  // namespace importfixtures
