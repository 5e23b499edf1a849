// What the import engines need of the windows, as small interfaces that the windows implement
// and tests fake: the labels of the main window that show the progress, and the column-mapping
// dialog of comma-delimited files.
#pragma once

#include <optional>
#include <string>

namespace importer {

// The labels of the main window that the engines write; they keep their text until written again.
class ImportLabels {
public:
    virtual ~ImportLabels() = default;
    virtual void SetProgName(const std::string& text) = 0;  // exporting program (lblProgName)
    virtual void SetProgVer(const std::string& text) = 0;   // its version (lblProgVer)
    virtual void SetDataType(const std::string& text) = 0;  // kind of record being imported (lblDataType)
    virtual void SetDataID(const std::string& text) = 0;    // name of the record being imported (lblDataID)
};

// The data type chosen in the mapping dialog, and so the engine that reads the file.
enum class MappedDataType { Customers, Vendors, Prospects, Products };

// The column-mapping dialog.
class FieldMappingDialog {
public:
    virtual ~FieldMappingDialog() = default;
    // Shows the fields of the first line of gsFileName and waits for the user. OK leaves the
    // links in gasFieldLinks, gnFieldCount and gbHasHeader, clears gbAbort and gives the chosen
    // data type; Cancel sets gbAbort and gives nothing. The service-parts box sets gbServiceParts
    // as it is clicked.
    virtual std::optional<MappedDataType> Show() = 0;
};

}  // namespace importer
