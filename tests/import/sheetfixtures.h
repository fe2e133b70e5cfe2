/*
 * Builds .xlsx fixtures for the sheet reader tests. workbookParts puts the package parts of a
 * small workbook around the caller's sheet data and shared strings, and writeZip stores the parts
 * as a zip archive with libzip. The relationships and styles are fixed, so each test changes only
 * its cells.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <zip.h>

namespace tessaly::test {

// Writes a zip archive of the given parts (name, content): small .xlsx
// workbooks whose XML shows exactly one reader feature each.
inline bool writeZip(const QString& path, const QList<QPair<QString, QByteArray>>& parts)
{
    int error = 0;
    // ZIP_TRUNCATE replaces any archive already at the path, so a fixture can be rewritten in
    // place.
    zip_t* zip = zip_open(path.toLocal8Bit().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        return false;
    for (const auto& [name, bytes] : parts) {
        // With freep set to 0, libzip neither copies nor frees the bytes; it reads them at
        // zip_close, which is why parts must stay alive until the end of this function.
        zip_source_t* source =
            zip_source_buffer(zip, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        if (!source || zip_file_add(zip, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            // The source is freed here because zip_file_add did not take it; zip_discard then
            // drops the archive without writing anything.
            zip_source_free(source);
            zip_discard(zip);
            return false;
        }
    }
    // The parts are written only at this point, so a write failure shows up as this false return.
    return zip_close(zip) == 0;
}

// The parts of a one-sheet workbook around the given sheet XML (its <sheetData>
// content), shared strings and cell formats.
inline QList<QPair<QString, QByteArray>>
workbookParts(const QByteArray& sheetData, const QByteArray& sharedStrings, bool date1904 = false)
{
    // Both the main and the relationships namespace are declared, because the workbook's r:id
    // attributes use the r prefix.
    const QByteArray ns =
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
    const QByteArray relType =
        "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    return {
        {"_rels/.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"" +
             relType +
             "officeDocument\" Target=\"xl/workbook.xml\"/>"
             "</Relationships>"},
        {"xl/workbook.xml",
         "<workbook " + ns + "><workbookPr" +
             (date1904 ? QByteArray(" date1904=\"1\"") : QByteArray()) +
             "/><sheets><sheet name=\"第一页\" sheetId=\"1\" r:id=\"rId7\"/>"
             "<sheet name=\"second\" sheetId=\"2\" r:id=\"rId8\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId8\" Type=\"" +
             relType +
             "worksheet\" Target=\"worksheets/sheet1.xml\"/>"
             "<Relationship Id=\"rId7\" Type=\"" +
             relType +
             "worksheet\" Target=\"worksheets/data.xml\"/>"
             "<Relationship Id=\"rId2\" Type=\"" +
             relType +
             "sharedStrings\" Target=\"sharedStrings.xml\"/>"
             "<Relationship Id=\"rId3\" Type=\"" +
             relType +
             "styles\" Target=\"styles.xml\"/>"
             "</Relationships>"},
        {"xl/styles.xml",
         "<styleSheet " + ns +
             "><numFmts count=\"1\"><numFmt numFmtId=\"164\" "
             "formatCode=\"yyyy&quot;年&quot;m&quot;月&quot;d&quot;日&quot;\"/></numFmts>"
             "<cellStyleXfs count=\"1\"><xf numFmtId=\"14\"/></cellStyleXfs>"
             "<cellXfs count=\"4\"><xf numFmtId=\"0\"/><xf numFmtId=\"22\"/><xf numFmtId=\"164\"/>"
             "<xf numFmtId=\"2\"/></cellXfs></styleSheet>"},
        {"xl/sharedStrings.xml", "<sst " + ns + ">" + sharedStrings + "</sst>"},
        {"xl/worksheets/sheet1.xml",
         "<worksheet " + ns +
             "><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>wrong "
             "sheet</t></is></c></row></sheetData></worksheet>"},
        {"xl/worksheets/data.xml", "<worksheet " + ns + "><dimension ref=\"A1:D4\"/><sheetData>" +
                                       sheetData + "</sheetData></worksheet>"},
    };
}

} // namespace tessaly::test
