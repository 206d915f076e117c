/*
 * Supplies the built-in font files from the program's resources in two forms: parsed TrueTypeFont
 * objects chosen by Face, and families registered with Qt's font database for QFont. Each form is
 * built once, on its first call, into a function-local static.
 */
#include "reports/engine/ReportFontFaces.h"

#include <array>
#include <memory>

#include <QFile>
#include <QFontDatabase>

#include "reports/engine/TrueTypeFont.h"

// Q_INIT_RESOURCE declares the registering function where it is used, so this stays outside any
// namespace.
static QByteArray fontData(const QString &file)
{
    Q_INIT_RESOURCE(reportfonts);
    QFile font(QStringLiteral(":/fontes/") + file);
    // A resource that cannot be opened yields an empty array, which is passed on as it is.
    return font.open(QIODevice::ReadOnly) ? font.readAll() : QByteArray();
}

namespace {

// The file order must follow the Face enum, because face() indexes this array by it.
const std::array<QString, ReportFontFaces::Count> Files{
    QStringLiteral("LiberationSans-Regular.ttf"), QStringLiteral("LiberationSans-Bold.ttf"),
    QStringLiteral("LiberationSans-Italic.ttf"),  QStringLiteral("LiberationSans-BoldItalic.ttf"),
    QStringLiteral("DejaVuSans.ttf"),             QStringLiteral("DejaVuSans-Bold.ttf")};

} // namespace

ReportFontFaces::Face ReportFontFaces::primary(bool bold, bool italic)
{
    // For example, primary(true, false) gives SansBold and primary(true, true) gives
    // SansBoldItalic.
    return italic ? (bold ? SansBoldItalic : SansItalic) : (bold ? SansBold : Sans);
}

ReportFontFaces::Face ReportFontFaces::fallback(bool bold)
{
    // The fallback set has no italic faces, so italic text falls back to an upright one.
    return bold ? FallbackBold : Fallback;
}

const TrueTypeFont &ReportFontFaces::face(Face face)
{
    static const auto faces = [] {
        std::array<std::unique_ptr<TrueTypeFont>, Count> loaded;
        for (int i = 0; i < Count; ++i)
            loaded[i] = std::make_unique<TrueTypeFont>(fontData(Files[i]));
        return loaded;
    }();
    return *faces[face];
}

const QStringList &ReportFontFaces::families()
{
    static const QStringList registered = [] {
        for (const QString &file : Files)
            QFontDatabase::addApplicationFontFromData(fontData(file));
        return QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    }();
    return registered;
}
