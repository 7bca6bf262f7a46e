#pragma once

#include "helpviewer/core/HelpRecordset.h"

#include "platform/vberror.h"

#include <QByteArray>

// The XML form in which a recordset is persisted: a schema part naming the fields
// (s:AttributeType, with rs:name where the field's name is no XML name), then one z:row
// element per record under rs:data, a field's value in the attribute of its name and a
// null value as no attribute. Rows under rs:insert count; rows under rs:delete and the
// original values under rs:update do not.
namespace xmlrecordset {

plat::Result<HelpRecordset> parse(const QByteArray& xml);
// Reads the file (Windows form).
plat::Result<HelpRecordset> read(const QString& winPath);

}  // namespace xmlrecordset
