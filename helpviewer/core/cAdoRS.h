/*
 * Holds at most one recordset in mRS, opened through bOpenRS on the connection in m_con. That
 * connection is a shared pointer, so the cAdo that opened it and this wrapper read and add to the
 * same Errors list.
 */
#pragma once

#include "helpviewer/core/HelpRecordset.h"
#include "helpviewer/core/cAdo.h"

#include <memory>

// The recordset wrapper: one recordset at a time, opened on the bound connection.
class cAdoRS
{
public:
    cAdoRS();
    ~cAdoRS();
    cAdoRS(const cAdoRS&) = delete;
    cAdoRS& operator=(const cAdoRS&) = delete;

    // Null while no recordset is open; replaced by each successful bOpenRS.
    std::unique_ptr<HelpRecordset> mRS;

    void setConnection(std::shared_ptr<HelpConnection> connection) { m_con = std::move(connection); }
    std::shared_ptr<HelpConnection> Connection() const { return m_con; }

    bool bOpenRS(const QString& sSql, qint32 nOptions, bool bDisplayMsgbox, bool bShowHourglass, int iCacheSize,
        const QString& sCallSource, qint32 nLockType, qint32 nCursorType, bool bClearErrors, qint32& nErr);
    void MoveNext();
    bool CloseRS();
    void adoErrorHandler(const QString& sSource, bool bDisplayMsgbox, bool bClearErrors);

private:
    std::shared_ptr<HelpConnection> m_con;
    // The last open failure, logged when no connection collection exists.
    plat::VbError m_lastError;
};
