#pragma once

#include "helpviewer/core/HelpRecordset.h"

#include "platform/vberror.h"

#include <memory>

// A Jet 3 or Jet 4 database file opened read-only through mdbtools' libmdb. Every value
// is read as the text libmdb gives it (as mdb-export prints it); a null reads as the empty
// text.
class JetDatabase
{
public:
    JetDatabase();
    ~JetDatabase();
    JetDatabase(const JetDatabase&) = delete;
    JetDatabase& operator=(const JetDatabase&) = delete;

    // Opens the file (Windows form); a file that is no Jet database fails.
    plat::Status open(const QString& winPath);
    bool isOpen() const;
    void close();

    // All rows of a table in the order stored; the table is found without regard to case.
    plat::Result<HelpRecordset> readTable(const QString& table) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
