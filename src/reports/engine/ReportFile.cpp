/*
 * Reads and writes the saved-report file. The file holds raw magic bytes, a quint16 format
 * version, the title and orientation, a table of text styles, a table of images, and then the
 * pages, whose primitives name their style and image by index into those tables. Loading goes
 * through Reader, which checks the stream status after every value and turns any bad value into a
 * QelmError naming the file. Counts are checked against the bytes left before anything is
 * allocated, indexes against their table's size and lengths against fixed bounds. writePage and
 * pageFrom must keep one field order, and readStyle must mirror the style writer in
 * ReportFileWriter.
 */
#include "reports/engine/ReportFile.h"

#include <cmath>

#include <QDataStream>
#include <QDir>
#include <QFile>

#include "platform/QelmError.h"
#include "reports/engine/ReportDocument.h"
#include "reports/engine/ReportFileWriter.h"
#include "reports/engine/ReportOutputFile.h"

namespace {

const QByteArray FileMagic(ReportFile::Magic);
constexpr QDataStream::Version StreamVersion = ReportFile::StreamVersion;
// The fewest bytes a saved page, primitive, row, field, style and image take: the bounds every
// count read from a file must respect before anything is allocated for it.
constexpr qint64 PageBytes = 8;
// These are a kind byte, four doubles for the rect, a string's length word, a style index, a
// double pen width and an image index: 53 bytes, the least one primitive can take.
constexpr qint64 PrimitiveBytes = 1 + 32 + 4 + 4 + 8 + 4;
constexpr qint64 RowBytes = 4;
constexpr qint64 FieldBytes = 4;
constexpr qint64 StyleBytes = 4 + 8 + 1 + 1 + 4 + 1 + 2 * 11;
constexpr qint64 ImageBytes = 4;
// Sizes a report can really have; anything beyond comes from a damaged file and could make the
// painter allocate without end.
constexpr qreal LargestMm = 10000;
constexpr qreal LargestPointSize = 500;
constexpr quint8 LastKind = quint8(ReportPrimitive::Kind::Image);

QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

class Reader {
public:
    Reader(QIODevice &device, const QString &path) : m_stream(&device), m_device(device), m_path(path)
    {
        m_stream.setVersion(StreamVersion);
    }

    // Fails at once when the stream ran short or hit bad data, so no caller acts on the zero value
    // a failed read leaves behind.
    template <typename T> T read()
    {
        T value{};
        m_stream >> value;
        check();
        return value;
    }

    // A count of items that the rest of the file must be able to hold.
    quint32 count(qint64 bytesEach)
    {
        const quint32 value = read<quint32>();
        // A count is refused when even its smallest items would need more bytes than remain. With
        // 100 bytes left and PrimitiveBytes at 53, any count above 1 is damage, so a forged count
        // cannot drive a huge allocation.
        if (qint64(value) > m_device.bytesAvailable() / bytesEach)
            damaged();
        return value;
    }

    quint32 index(qsizetype size)
    {
        const quint32 value = read<quint32>();
        // The index must fall inside its table; against an empty table every index fails.
        if (value >= quint32(size))
            damaged();
        return value;
    }

    qreal length(qreal largest)
    {
        const double value = read<double>();
        // NaN, infinities and values past the bound are refused; negative values within the bound
        // pass here.
        if (!std::isfinite(value) || std::abs(value) > largest)
            damaged();
        return value;
    }

    QRectF rect()
    {
        // The first three lengths go into locals because C++ leaves the evaluation order of call
        // arguments unspecified, and the stream must be read as x, y, width, height.
        const qreal x = length(LargestMm);
        const qreal y = length(LargestMm);
        const qreal width = length(LargestMm);
        return QRectF(x, y, width, length(LargestMm));
    }

    void check()
    {
        if (m_stream.status() != QDataStream::Ok)
            damaged();
    }

    [[noreturn]] void damaged() const
    {
        throw QelmError(
            QStringLiteral("O arquivo \"%1\" não é um relatório salvo pelo sistema Qelm ou está danificado.")
                .arg(shownPath(m_path)));
    }

private:
    QDataStream m_stream;
    QIODevice &m_device;
    QString m_path;
};

ReportTextStyle readStyle(Reader &reader)
{
    ReportTextStyle style;
    style.fontFamily = reader.read<QString>();
    style.pointSize = reader.length(LargestPointSize);
    style.bold = reader.read<bool>();
    style.italic = reader.read<bool>();
    style.alignment = Qt::Alignment::fromInt(int(reader.read<quint32>()));
    style.wordWrap = reader.read<bool>();
    style.colour = reader.read<QColor>();
    style.background = reader.read<QColor>();
    // length bounds only the absolute size, so a zero or negative point size is caught here, after
    // the whole style has been read.
    if (style.pointSize <= 0)
        reader.damaged();
    return style;
}

// Each kind keeps only what it uses, as the factories make it.
ReportPrimitive primitive(ReportPrimitive::Kind kind, const QRectF &rect, const QString &text,
                          const ReportTextStyle &style, qreal penWidth, const QByteArray &png)
{
    switch (kind) {
    case ReportPrimitive::Kind::Line:
        // A line is rebuilt from the rect's top-left and bottom-right corners in the style's
        // colour. A rectangle takes the background as fill and the colour as pen. An image keeps
        // its PNG, and text is handled after the switch.
        return ReportPrimitive::line(rect.topLeft(), rect.bottomRight(), penWidth, style.colour);
    case ReportPrimitive::Kind::Rectangle:
        return ReportPrimitive::rectangle(rect, style.background, penWidth, style.colour);
    case ReportPrimitive::Kind::Image:
        return ReportPrimitive::image(rect, png);
    case ReportPrimitive::Kind::Text:
        break;
    }
    return ReportPrimitive::text(rect, text, style);
}

ReportPage pageFrom(Reader &reader, quint16 version, const QList<ReportTextStyle> &styles,
                    const QList<QByteArray> &images)
{
    ReportPage page;
    for (quint32 i = reader.count(PrimitiveBytes); i > 0; --i) {
        const quint8 kind = reader.read<quint8>();
        // The kind is checked against the last enum value before the cast, so no out-of-range Kind
        // is ever built.
        if (kind > LastKind)
            reader.damaged();
        const QRectF rect = reader.rect();
        const QString text = reader.read<QString>();
        // Each primitive carries both a style index and an image index whatever its kind, and at()
        // is reached only after index() has bounded the number.
        const ReportTextStyle &style = styles.at(reader.index(styles.size()));
        const qreal penWidth = reader.length(LargestMm);
        const QByteArray &png = images.at(reader.index(images.size()));
        page.add(primitive(ReportPrimitive::Kind(kind), rect, text, style, penWidth, png));
    }
    for (quint32 rows = reader.count(RowBytes); rows > 0; --rows) {
        QStringList fields;
        for (quint32 i = reader.count(FieldBytes); i > 0; --i)
            fields.append(reader.read<QString>());
        page.addRow(fields);
    }
    // Files of the first version have no column titles.
    if (version >= 2) {
        QStringList captions;
        for (quint32 i = reader.count(FieldBytes); i > 0; --i)
            captions.append(reader.read<QString>());
        page.setColumnCaptions(captions);
    }
    return page;
}

} // namespace

void ReportFile::save(const ReportDocument &document, const QString &path)
{
    ReportOutputFile::write(path, [&](QIODevice &device) {
        ReportFileWriter writer(device, document.title(), document.orientation());
        for (const ReportPage &page : document.pages())
            writer.addPage(page);
        writer.finish();
    });
}

ReportDocument ReportFile::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw QelmError(QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(shownPath(path)));

    Reader reader(file, path);
    // The magic is read from the file itself before any stream value, so a foreign file is refused
    // on its first bytes.
    if (file.read(FileMagic.size()) != FileMagic)
        reader.damaged();
    const quint16 version = reader.read<quint16>();
    // A newer format gets its own message; version 0 is never written, so it counts as damage.
    if (version > FormatVersion)
        throw QelmError(QStringLiteral("O arquivo \"%1\" foi salvo por uma versão mais nova do sistema Qelm "
                                       "e não pode ser aberto por esta.")
                            .arg(shownPath(path)));
    if (version == 0)
        reader.damaged();

    const QString title = reader.read<QString>();
    const quint8 orientation = reader.read<quint8>();
    if (orientation > quint8(ReportDocument::Orientation::Landscape))
        reader.damaged();
    ReportDocument document(title, ReportDocument::Orientation(orientation));

    QList<ReportTextStyle> styles;
    for (quint32 i = reader.count(StyleBytes); i > 0; --i)
        styles.append(readStyle(reader));
    QList<QByteArray> images;
    for (quint32 i = reader.count(ImageBytes); i > 0; --i)
        images.append(reader.read<QByteArray>());

    for (quint32 pages = reader.count(PageBytes); pages > 0; --pages)
        document.appendPage(pageFrom(reader, version, styles, images));
    // Bytes left after the declared pages mean the counts and the content disagree.
    if (!file.atEnd())
        reader.damaged();
    return document;
}

void ReportFile::writePage(QDataStream &out, const ReportPage &page, ValueTable<ReportTextStyle> &styles,
                           ValueTable<QByteArray> &images)
{
    out << quint32(page.primitives().size());
    for (const ReportPrimitive &primitive : page.primitives()) {
        const QRectF &r = primitive.rect();
        // The rect goes out as four doubles and the pen width as a double, in the order pageFrom
        // reads them; styles and PNGs go out as their numbers in the writer's tables.
        out << quint8(primitive.kind()) << r.x() << r.y() << r.width() << r.height() << primitive.text()
            << styles.indexOf(primitive.style()) << double(primitive.penWidthMm()) << images.indexOf(primitive.png());
    }
    out << quint32(page.rows().size());
    for (const QStringList &row : page.rows()) {
        out << quint32(row.size());
        for (const QString &field : row)
            out << field;
    }
    out << quint32(page.columnCaptions().size());
    for (const QString &caption : page.columnCaptions())
        out << caption;
}

ReportPage ReportFile::readPage(QIODevice &device, const QString &path, const QList<ReportTextStyle> &styles,
                                const QList<QByteArray> &images)
{
    // A fresh Reader reads at the device's current position and always assumes the current format,
    // so column captions are expected.
    Reader reader(device, path);
    return pageFrom(reader, FormatVersion, styles, images);
}
