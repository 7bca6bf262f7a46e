#pragma once

#include "platform/pefile.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QString>

#include <memory>

namespace plat {
struct FileInfo;
}

// The decoded pictures of the records a view has shown, kept so that a new layout, which
// drops the pictures in sight and loads them again (a resize of the window lays the view
// out again), gets them back without reading or drawing them again. A kept picture is
// only handed out while the record asks for the same picture: a picture file at the same
// path, of the same size and modification time; a library picture of the same name drawn
// from the library as it is now (pelibrary knows a changed or replaced file by its
// stamp), of the kind (bitmap or icon) and on the surface asked for now.
class ShownPictures
{
public:
    // Kept while there are few: a window resized back and forth brings the same pictures
    // into sight again. Past kKept, or twice the pictures in sight, only those in sight stay.
    static constexpr qsizetype kKept = 2048;

    // The picture file at path for record (null when it cannot be read); info is the file's
    // details, nullptr when they could not be read (nothing is kept then).
    QImage file(qint32 record, const QString& path, const plat::FileInfo* info);

    // The library picture sBmp of the library sDll for record, as modBitmap::bLoadDllPic
    // draws it into pic, with its result: false and pic untouched when the library cannot
    // be read; false and pic emptied when it holds no such picture.
    bool library(qint32 record, const QString& sDll, const QString& sBmp, QImage& pic);

    // A layout pass: while it lives, the library is opened once for all the pictures the
    // pass loads. Opening it looks at the file again (its path resolved, its stamp read),
    // which costs more than handing out a kept picture; the pass lets no events run.
    class Pass
    {
    public:
        explicit Pass(ShownPictures& shown) : m_shown(shown) { m_shown.m_inPass = true; }
        ~Pass()
        {
            m_shown.m_inPass = false;
            m_shown.m_passOpened = false;
            m_shown.m_passDll.clear();
            m_shown.m_passLibrary.reset();
        }
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;

    private:
        ShownPictures& m_shown;
    };

    // After a layout that shows records lo to hi (inSight of them; none when lo > hi).
    void keepAround(qint32 lo, qint32 hi, qsizetype inSight);
    void clear();
    qsizetype size() const { return m_files.size() + m_library.size(); }

    // Picture files read and library pictures drawn by every view so far, for tests and
    // benchmarks that see a kept picture is not read again.
    static quint64 fileReads();
    static quint64 libraryDecodes();

private:
    struct File {
        QString path;
        qint64 size = 0;
        QDateTime modified;
        QImage picture;
    };
    struct LibraryPicture {
        QString name;
        // The library opened again after its file changed is another object; this one
        // then no longer matches (or has expired), and the picture is drawn again.
        std::weak_ptr<const plat::pe::PeFile> library;
        bool icons = false;
        QImage picture;
    };
    std::shared_ptr<const plat::pe::PeFile> openLibrary(const QString& sDll);

    QHash<qint32, File> m_files;
    QHash<qint32, LibraryPicture> m_library;
    // The library the running pass opened (nullptr when it could not be).
    bool m_inPass = false;
    bool m_passOpened = false;
    QString m_passDll;
    std::shared_ptr<const plat::pe::PeFile> m_passLibrary;
};
