// Project files as a hostile disk can hold them: a sound file made through the store, and
// variants that bring SQL of their own (a trigger, a view or virtual table named like a table,
// generated columns, defaults and indexes that compute), a table of other columns, a damaged
// header, and claims of sizes far beyond the file (pages, rows, a 2 GiB document or backup).
// The project file tests open them; the project-file fuzz target writes them as its seeds.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace velmora::test {

// The id of the document in the files below.
QString hostileFileDocumentId();
// The document XML of save number `n` of the files below (not a catalogue product's project: the
// file layer does not read it).
QByteArray hostileFileDocument(int n);

// A sound project file at `path`: the document saved twice (so a backup of save 1 and one of
// save 2 stand beside it), a photo with a face record, a thumbnail and a theme background (stored
// encrypted). With a page size the file is rewritten at that size (small files for the fuzzer).
bool writeSoundProjectFile(const QString &path, int pageSize = 0);

// The kinds below by name, and the writer of one kind; false for an unknown name or a failure.
//   "wrong-page-size"          the header's page size is no power of two
//   "page-count-claim"         the header claims 2^31 pages (and says the claim is current)
//   "row-count-claim"          the planner's statistics claim 2^31 rows in every table
//   "document-of-other-columns" a table "document" with columns of its own
//   "trigger"                  a trigger on the document table that writes elsewhere, in a
//                              file whose document row does not decrypt (a read restores the
//                              backup, which would fire it)
//   "view-named-like-table"    "document_backup" is a view of the image table
//   "virtual-table"            "document_backup" is a full-text index
//   "generated-column"         "info" has a column the file computes
//   "function-default"         "image" has a column whose default calls a function
//   "expression-index"         an index on an expression of the document table
//   "document-of-2-gib-announced" the document row's record announces 2 GiB of data
//   "backup-of-2-gib-announced" the newest backup's record announces 2 GiB of data
QStringList hostileProjectFileNames();
bool writeHostileProjectFile(const QString &name, const QString &path);

// Rewrites the root page of `table` (a table of few rows) as holding one row of the given
// values, where the value "<blob:N>" stands for a blob that announces N bytes (only its first
// bytes are stored, the rest is left to an overflow chain that is not there). Text values are
// stored as text, "#1" as the integer 1.
bool writeAnnouncingRow(const QString &path, const QString &table, const QStringList &values);

} // namespace velmora::test
