/*
 * Loads the rows of a lookup statement into memory and serves them to item views. carrega runs the
 * statement through SqlConnection::exec, copies every row, then decides each column's kind: from
 * its declared type, read by preparing the same text on a separate read-only sqlite3 connection,
 * or from its first non-null value when SQLite declares none. Text columns also get a width,
 * raised for masked fields, and date columns are converted to QDateTime once at load, so sorting
 * on Qt::EditRole compares dates. data() formats the stored values for display, and the header
 * keeps per-column titles and sort fonts, which each load clears.
 */
#include "TabelaConsulta.h"

#include <algorithm>

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>

#include "common/CommonFunctions.h"
#include "platform/ColumnType.h"
#include "platform/PtBr.h"
#include "platform/PtBrCollation.h"
#include "platform/QelmError.h"
#include "platform/SqlConnection.h"

namespace {

using Tipo = FiltroCondicao::Tipo;

// The declared type of each result column, read by preparing the statement on a read-only
// connection of our own: QtSql does not report declared types. Empty entries where SQLite
// declares none (expressions) or the file cannot be opened (an in-memory database).
QStringList tiposDeclarados(const QSqlDatabase &db, const QString &sql)
{
    // For an in-memory or missing file the empty list makes declarados.value(c) empty for every
    // column in carrega, so all kinds then come from the values.
    const QString caminho = db.databaseName();
    if (caminho.isEmpty() || caminho == QLatin1String(":memory:") || !QFile::exists(caminho))
        return {};
    sqlite3 *conexao = nullptr;
    QStringList tipos;
    // SQLITE_OPEN_READONLY keeps this probe from writing; sqlite3 can hand back a handle even when
    // opening fails, which the close at the end releases.
    if (sqlite3_open_v2(QFile::encodeName(caminho).constData(), &conexao, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        // Waits up to 2000 ms on a locked database instead of failing the prepare at once.
        sqlite3_busy_timeout(conexao, 2000);
        try {
            PtBrCollation::registerOn(conexao); // for a statement that sorts in the lists' order
        } catch (const QelmError &) {
            // This early return skips the close at the end, so the connection is closed here.
            sqlite3_close(conexao);
            return {};
        }
        sqlite3_stmt *comando = nullptr;
        const QByteArray texto = sql.toUtf8();
        // The statement is only prepared, never stepped, so it does not run a second time;
        // parameters need not be bound just to read declared types.
        if (sqlite3_prepare_v2(conexao, texto.constData(), int(texto.size()), &comando, nullptr) ==
                SQLITE_OK &&
            comando) {
            for (int c = 0; c < sqlite3_column_count(comando); ++c)
                tipos.append(QString::fromUtf8(sqlite3_column_decltype(comando, c)));
        }
        // Finalizing a null statement is a no-op in SQLite, so this also runs when the prepare
        // failed.
        sqlite3_finalize(comando);
    }
    sqlite3_close(conexao);
    return tipos;
}

// Boolean counts as Inteiro; every kind not listed, text included, becomes Texto.
Tipo tipoDeclarado(const ColumnType &tipo)
{
    switch (tipo.kind) {
    case ColumnKind::Long:
    case ColumnKind::Integer:
    case ColumnKind::Byte:
    case ColumnKind::Boolean:
        return Tipo::Inteiro;
    case ColumnKind::Double:
    case ColumnKind::Single:
    case ColumnKind::Currency:
    case ColumnKind::Numeric:
        return Tipo::Decimal;
    case ColumnKind::DateTime:
        return Tipo::Data;
    default:
        return Tipo::Texto;
    }
}

// The registration and document numbers a lookup lists bare, by the field they come from: their
// masks and the characters the masked text takes. Searching and sorting keep the stored value.
enum class Mascara { Nenhuma, RegistroPlano, Documento };

// Chosen by field name alone: a prefix of NR_REG_PLANO, or CNPJ anywhere, both ignoring case;
// "cd_cnpj_cli" gives Documento.
Mascara mascaraDo(const QString &campo)
{
    if (campo.startsWith(QLatin1String("NR_REG_PLANO"), Qt::CaseInsensitive))
        return Mascara::RegistroPlano;
    if (campo.contains(QLatin1String("CNPJ"), Qt::CaseInsensitive))
        return Mascara::Documento;
    return Mascara::Nenhuma;
}

// The mask applies only when the length matches the bare digits: 9 for a registration, 14 for a
// CNPJ, 11 for a CPF; a 10-character document is shown as stored.
QString comMascara(Mascara mascara, const QString &texto)
{
    if (mascara == Mascara::RegistroPlano && texto.size() == 9)
        return FormataRegistroPlano(texto);
    if (mascara == Mascara::Documento && texto.size() == 14)
        return FormataCnpj(texto);
    if (mascara == Mascara::Documento && texto.size() == 11)
        return FormataCpf(texto);
    return texto;
}

// Widens a masked text column so the punctuated form fits: a CNPJ column declared 14 wide becomes
// 18, one declared 20 keeps 20.
int larguraComMascara(Mascara mascara, int largura)
{
    switch (mascara) {
    case Mascara::RegistroPlano:
        return std::max(largura, 12);
    case Mascara::Documento:
        return std::max(largura, 18);
    case Mascara::Nenhuma:
        break;
    }
    return largura;
}

// For a column SQLite declares no type for: the kind of its first value.
Tipo tipoDosValores(const QList<QVariantList> &linhas, int coluna)
{
    // Nulls are skipped; a column with no rows or only nulls is Texto, as is any non-numeric first
    // value.
    for (const QVariantList &linha : linhas) {
        const QVariant &valor = linha.at(coluna);
        if (valor.isNull())
            continue;
        switch (valor.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
            return Tipo::Inteiro;
        case QMetaType::Double:
            return Tipo::Decimal;
        default:
            return Tipo::Texto;
        }
    }
    return Tipo::Texto;
}

} // namespace

void TabelaConsulta::carrega(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    // A failing statement throws here, before the reset below, so the model keeps its previous
    // rows.
    QSqlQuery consulta = SqlConnection::exec(db, sql, params);

    const QSqlRecord registro = consulta.record();
    QStringList campos;
    for (int c = 0; c < registro.count(); ++c)
        campos.append(registro.fieldName(c));
    QList<QVariantList> linhas;
    while (consulta.next()) {
        QVariantList linha;
        linha.reserve(campos.size());
        for (int c = 0; c < campos.size(); ++c)
            linha.append(consulta.value(c));
        linhas.append(std::move(linha));
    }

    // Runs after the rows are read because tipoDosValores inspects them.
    const QStringList declarados = tiposDeclarados(db, sql);
    QList<Tipo> tipos;
    QList<int> tamanhos;
    for (int c = 0; c < campos.size(); ++c) {
        // value() gives an empty string past the end of the list, which counts as undeclared.
        const QString declarado = declarados.value(c);
        const ColumnType tipo = ColumnType::fromDeclaration(declarado);
        tipos.append(declarado.isEmpty() ? tipoDosValores(linhas, c) : tipoDeclarado(tipo));
        // Only text columns get a width; every other kind stores 0, which tamanho() reports.
        tamanhos.append(tipos.last() == Tipo::Texto ? larguraComMascara(mascaraDo(campos.at(c)), tipo.width) : 0);
        if (tipos.last() != Tipo::Data)
            continue;
        // Done once at load: a null stays null but typed as QDateTime, and text is parsed by
        // PtBr::fromDbText, so EditRole sorting compares moments rather than strings.
        for (QVariantList &linha : linhas) {
            QVariant &valor = linha[c];
            valor = valor.isNull() ? QVariant(QMetaType::fromType<QDateTime>())
                                   : QVariant(PtBr::fromDbText(valor.toString()));
        }
    }

    // The reset makes attached views drop their indexes; m_fontes starts as nulls, so sort fonts
    // from the previous load are cleared.
    beginResetModel();
    m_campos = campos;
    m_tipos = tipos;
    m_tamanhos = tamanhos;
    m_linhas = std::move(linhas);
    m_fontes = QVariantList(campos.size());
    endResetModel();
}

void TabelaConsulta::defineRotulos(const QStringList &rotulos)
{
    m_rotulos = rotulos;
    // With no columns the range 0..-1 would be invalid, so no signal is sent.
    if (!m_campos.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(m_campos.size()) - 1);
}

int TabelaConsulta::coluna(const QString &campo) const
{
    for (int c = 0; c < m_campos.size(); ++c) {
        if (m_campos.at(c).compare(campo, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

QString TabelaConsulta::rotulo(int coluna) const
{
    const QString r = m_rotulos.value(coluna);
    // A title list shorter than the columns or an empty entry falls back to the field name.
    return r.isEmpty() ? m_campos.value(coluna) : r;
}

int TabelaConsulta::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_linhas.size());
}

int TabelaConsulta::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_campos.size());
}

QVariant TabelaConsulta::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // Assumes the view only asks for indexes inside the loaded rows and columns.
    const QVariant &valor = m_linhas.at(index.row()).at(index.column());
    switch (role) {
    case Qt::EditRole:
        return valor;
    case Qt::DisplayRole:
        return texto(valor, index.column());
    case Qt::TextAlignmentRole:
        // Every non-text kind is right-aligned; text uses the view's default.
        return tipo(index.column()) == Tipo::Texto ? QVariant() : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QString TabelaConsulta::texto(const QVariant &valor, int coluna) const
{
    if (valor.isNull())
        return {};
    switch (tipo(coluna)) {
    case Tipo::Data: {
        const QDateTime momento = valor.toDateTime();
        // A value at exactly 00:00 is shown as a date only; any other time adds the time.
        return momento.time() == QTime(0, 0) ? PtBr::formatDate(momento.date())
                                             : PtBr::formatDateTime(momento);
    }
    case Tipo::Decimal:
        // Decimal values always show two decimal places.
        return PtBr::formatNumber(valor.toDouble(), 2);
    default:
        // Inteiro lands here too, through toString; masks then depend only on the field name and
        // the length.
        return comMascara(mascaraDo(campo(coluna)), valor.toString());
    }
}

QString TabelaConsulta::semMascara(int coluna, const QString &texto) const
{
    if (mascaraDo(campo(coluna)) == Mascara::Nenhuma)
        return texto;
    // Only masked columns lose dots, slashes and hyphens: a typed 99.999.999/9999-99 becomes its
    // 14 bare digits.
    return QString(texto).remove(QRegularExpression(QStringLiteral("[./-]")));
}

QVariant TabelaConsulta::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return rotulo(section);
    if (role == Qt::FontRole)
        return m_fontes.value(section);
    return {};
}

bool TabelaConsulta::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    // Only horizontal fonts within the loaded columns are kept; anything else is refused with
    // false.
    if (orientation != Qt::Horizontal || role != Qt::FontRole || section < 0 || section >= m_fontes.size())
        return false;
    m_fontes[section] = value;
    emit headerDataChanged(orientation, section, section);
    return true;
}
