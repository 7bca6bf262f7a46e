#pragma once

#include <QImage>
#include <QStaticText>
#include <QString>

#include <optional>
#include <vector>

// How a picture's name label looks: plain, or marking the selection with or without the
// keyboard focus.
enum class ImageLabelLook { Plain, SelectedFocus, SelectedNoFocus };

// One picture of the image view and the place it sits in. The tag holds the picture's
// fields (KEY, BMP, BMPPATH, DLL, TIP, CMD, MISSING) and the place's (IDX, ROW, COL and
// whatever the host adds). Positions and sizes are twips.
struct ImageRecord {
    QString caption;
    QImage picture;
    // The caption laid out for painting, made when first painted and dropped with the
    // decoded picture, so only pictures in sight hold one (an empty QStaticText would
    // already cost an allocation per picture).
    mutable std::optional<QStaticText> captionText;
    // Image and label. The tops of records 1 and on are kept relative to the model's
    // scroll shift, so a scroll moves every record by one addition.
    qint32 left = 0, top = 0, width = 0, height = 0;
    qint32 labelLeft = 0, labelTop = 0, labelWidth = 0, labelHeight = 0;
    bool imageVisible = false;
    bool labelVisible = false;
    bool raised3D = false;
    bool inLoadedList = false;
    ImageLabelLook look = ImageLabelLook::Plain;

    ImageRecord() = default;
    ImageRecord(const ImageRecord&) = default;
    ImageRecord& operator=(const ImageRecord&) = default;
    // Moves cannot fail, so a growing list of records moves them rather than copying.
    ImageRecord(ImageRecord&&) noexcept = default;
    ImageRecord& operator=(ImageRecord&&) noexcept = default;

private:
    friend class ImageViewModel;
    // Set and read through the model only, which keeps where each field stands in it and
    // writes a laid-out place's ROW and COL into it when it is read.
    mutable QString m_tag;
    // The KEY field in upper case, as the sorts and searches compare it; read again when
    // the flag is down. Kept with the picture, which it travels with.
    mutable QString m_key;
    mutable bool m_keyCached = false;
    // The place's row and column from the last layout, not yet written into the tag.
    qint32 m_row = 0;
    qint32 m_col = 0;
    mutable bool m_placePending = false;
};

// The records of an image view, without a window: the tags and their keys, removal,
// exchanges, the two sorts and the key search. Record 0 is the template: its size is the
// size of every new picture, its tag is the template tag and it is the scratch slot of an
// exchange. Records 1 to count() are the pictures.
class ImageViewModel
{
public:
    static inline const QString kTemplateTag = QStringLiteral("IDX:0;KEY:;ROW:0;COL:0;BMP:;BMPPATH:;");

    ImageViewModel();

    // Back to the template alone, its tag the template tag.
    void reset();
    // Every picture gone; the template stays as it is.
    void clear();
    qint32 count() const { return qint32(m_el.size()) - 1; }

    ImageRecord& at(qint32 i) { return m_el[size_t(i)]; }
    const ImageRecord& at(qint32 i) const { return m_el[size_t(i)]; }
    // A new picture after the last, made from the template's record with tag and picture
    // cleared and placed at the template's position.
    ImageRecord& appendFromTemplate();

    const QString& tag(qint32 i) const
    {
        settlePlace(i);
        return m_el[size_t(i)].m_tag;
    }
    void setTag(qint32 i, const QString& tag);
    void setTag(qint32 i, QString&& tag) { putTag(i, std::move(tag)); }
    // The picture's KEY field in upper case, as the sorts and searches compare it.
    const QString& key(qint32 i) const;
    // Writes the ROW and COL fields of a place.
    void setRowCol(qint32 i, qint32 row, qint32 col);
    // Gives a place the row and column of a layout. Its tag's ROW and COL fields take
    // them when the tag is next read, so a layout of many thousand pictures rewrites the
    // tags of the few that are read, not all of them; a tag set in between wins, as it
    // would had the fields been written at once.
    void setPlace(qint32 i, qint32 row, qint32 col)
    {
        ImageRecord& e = m_el[size_t(i)];
        e.m_row = row;
        e.m_col = col;
        e.m_placePending = true;
        m_placesPending = true;
    }

    // The scroll offset added to the tops of records 1 and on.
    qint64 scrollShift() const { return m_scrollShift; }
    void setScrollShift(qint64 shift) { m_scrollShift = shift; }
    qint32 imageTop(qint32 i) const;
    qint32 labelTop(qint32 i) const;
    void setImagePos(qint32 i, qint32 left, qint32 top);
    void setLabelPos(qint32 i, qint32 left, qint32 top);

    // Decoded pictures. Every record that may hold one is listed once, so dropping the
    // pictures out of sight looks at those only.
    void setPicture(qint32 i, const QImage& picture);
    void dropPicture(qint32 i);
    void noteLoaded(qint32 i);
    qint32 decodedCount() const;
    // Drops the decoded picture of every listed record for which outOfSight(i) holds.
    template <typename OutOfSight> void dropPicturesWhere(OutOfSight outOfSight);

    // Takes picture a out: the pictures after it move up one place, each place keeping
    // its IDX, ROW and COL (a first column wraps to the last of the row above, columns
    // wide), and the last place goes.
    void remove(qint32 a, qint32 columns);
    // Exchanges two pictures: the picture fields (KEY, BMP, BMPPATH, DLL, TIP, CMD,
    // MISSING) travel with the picture and caption, the place fields stay.
    void swap(qint32 n1, qint32 n2);
    // Exchanges first with last, second with second last and so on.
    void reverse();
    // The host's quick sort on the keys, making exactly its exchanges.
    void quickSort(bool descending);
    // The host's two-way bubble sort of places nMin to nMax on the keys.
    void bubbleSort(qint32 nMin, qint32 nMax, bool descending);
    // The first picture from nStart on (then from 1) whose key matches s: eType -1 the
    // first character, 0 contains s (a Like pattern), 1 equal. -1 when none matches, s
    // is empty or eType is none of these.
    qint32 search(const QString& s, qint32 eType, qint32 nStart) const;

private:
    static constexpr size_t kPictureFieldCount = 7;
    // Where each picture field's value stands in a tag an exchange treats as plain, found
    // when the tag is set, so that a sort reads no tag to know it. Positions fit 16 bits:
    // longer tags (none that a host writes) are not plain.
    struct PlainFields {
        static constexpr quint16 kAbsent = 0xffff;
        quint16 start[kPictureFieldCount];
        quint16 len[kPictureFieldCount];
        // The first eight letters of an ASCII key, upper-cased, one to a byte: with the
        // key's length it decides a comparison of keys up to eight letters long.
        quint64 keyPrefix;
        bool plain;
        // The key holds ASCII only, so its upper case compares without being made.
        bool asciiKey;
        // The tag is as an exchange writes it: every picture field there, MISSING "0" or
        // "1", DLL a number as written. Its picture exchanged with itself leaves it as it is.
        bool written;

        bool present(size_t f) const { return start[f] != kAbsent; }
        QStringView value(QStringView tag, size_t f) const
        {
            return present(f) ? tag.mid(start[f], len[f]) : QStringView();
        }
    };
    static bool parsePlainTag(QStringView tag, PlainFields& out);
    // The tag of a place once the picture of another tag has moved there, and where its
    // fields stand.
    static bool movedInto(QString& out, PlainFields& outAt, QStringView place, const PlainFields& at, QStringView from,
        const PlainFields& fromAt);
    // The tag of record i, and where its fields stand.
    void putTag(qint32 i, QString tag);
    // Writes a pending place into record i's tag; every place's, before the tags are
    // worked on as a whole.
    void settlePlace(qint32 i) const
    {
        if (m_el[size_t(i)].m_placePending)
            writePlace(i);
    }
    void writePlace(qint32 i) const;
    void settleAllPlaces() const;
    // Whether every picture's tag is plain, so that exchanges can be worked out on indexes
    // and the tags written once.
    bool plainTags() const;
    // Picture from[i] moves to place i for every touched place, as the exchanges made.
    void applyPermutation(const std::vector<qint32>& from, const std::vector<quint8>& touched);
    void clearScratch();

    // A key as the sorts rank it.
    struct Ranked {
        quint64 prefix;
        qint32 place;
        qint32 length;
    };
    // What the sorts work in, kept from one sort to the next: a pool of many thousand
    // pictures would otherwise take fresh memory, and pay for its first touch, at every sort.
    struct SortScratch {
        std::vector<qint32> from;
        std::vector<qint32> rank;
        std::vector<quint8> touched;
        std::vector<quint8> done;
        std::vector<Ranked> byKey;
        std::vector<qint32> treeMax;
        std::vector<qint32> treeMin;
    };

    std::vector<ImageRecord> m_el;
    // By record, as m_el; rewritten with a pending place's tag.
    mutable std::vector<PlainFields> m_fields;
    // Some place may have its row and column pending.
    mutable bool m_placesPending = false;
    std::vector<qint32> m_loaded;
    qint64 m_scrollShift = 0;
    SortScratch m_sort;
};

template <typename OutOfSight> void ImageViewModel::dropPicturesWhere(OutOfSight outOfSight)
{
    std::vector<qint32> still;
    const qint32 n = count();
    for (qint32 i : m_loaded) {
        if (i < 1 || i > n)
            continue;
        ImageRecord& e = m_el[size_t(i)];
        if (!e.inLoadedList)
            continue;  // listed twice
        e.inLoadedList = false;
        if (e.picture.isNull())
            continue;
        if (outOfSight(i)) {
            dropPicture(i);
            continue;
        }
        still.push_back(i);
    }
    for (qint32 i : still)
        m_el[size_t(i)].inLoadedList = true;
    m_loaded = std::move(still);
}
