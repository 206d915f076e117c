/*
 * Lays out the statement summary from a ListaDemonstrativo. Mostra splits the rows into sections
 * at each row with an empty description, and secao turns each section into a group box whose value
 * cells come from celula. Every cell is named by its section's letter for its row and by its
 * column number, and Celula finds a cell by that name. Each call to Mostra deletes the previous
 * content widget and builds a new one, so any cell found before a call is destroyed by it.
 */
#include "PainelResumoDemonstrativo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "notes_fees/DicasDemonstrativo.h"
#include "platform/PtBr.h"

namespace {

const QString Descricao = QStringLiteral("descricao");
// These are the row keys of a grid's three value columns; the totals section reads only the last
// one, "Total".
const QStringList Colunas{QStringLiteral("ateRDC600"), QStringLiteral("aposRDC600"), QStringLiteral("Total")};
// The letters of the figures of each section's rows, in order: the plans grid, the totals, the
// balance grid.
const QStringList LetrasSecoes{QStringLiteral("ABCDEF"), QStringLiteral("GHIJLM"), QStringLiteral("NOP")};
// This is the index of the totals section in LetrasSecoes; Mostra gives it no column titles, so it
// is drawn as captions with one value each.
constexpr int SecaoTotais = 1;
// The tooltip duration is in milliseconds, as setToolTipDuration takes it.
constexpr int DuracaoDica = 5000;

// Qt breaks a tooltip's lines at LF only.
QString quebrasDeLinha(QString texto)
{
    return texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

} // namespace

PainelResumoDemonstrativo::PainelResumoDemonstrativo(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void PainelResumoDemonstrativo::Mostra(const ListaDemonstrativo &resumo)
{
    // On the first call m_conteudo is null, and deleting a null pointer does nothing.
    delete m_conteudo;
    m_conteudo = new QWidget(this);
    auto *secoes = new QVBoxLayout(m_conteudo);
    // Sections are parted by an empty row; each opens with its title row.
    QList<QList<QVariantMap>> partes{{}};
    for (const QVariantMap &linha : resumo.linhas) {
        if (linha.value(Descricao).toString().isEmpty())
            partes.append(QList<QVariantMap>());
        else
            partes.last().append(linha);
    }
    QStringList titulos;
    for (const ListaDemonstrativo::Coluna &coluna : resumo.colunas)
        titulos << coluna.titulo;
    // Parts beyond the three letter sets are dropped. An empty part, made by two blank rows in a
    // row, draws no box but still uses up its letters.
    for (int i = 0; i < partes.size() && i < LetrasSecoes.size(); ++i) {
        const QList<QVariantMap> &parte = partes.at(i);
        if (!parte.isEmpty())
            secoes->addWidget(secao(u' ' + parte.first().value(Descricao).toString(), parte.mid(1),
                                    LetrasSecoes.at(i), i == SecaoTotais ? QStringList() : titulos));
    }
    secoes->addStretch();
    layout()->addWidget(m_conteudo);
}

QWidget *PainelResumoDemonstrativo::secao(const QString &titulo, const QList<QVariantMap> &linhas,
                                          const QString &letras, const QStringList &titulosGrade)
{
    auto *caixa = new QGroupBox(titulo, m_conteudo);
    auto *layout = new QGridLayout(caixa);
    layout->setColumnStretch(0, 1);
    for (int c = 0; c < titulosGrade.size(); ++c)
        layout->addWidget(new QLabel(titulosGrade.at(c), caixa), 0, c,
                          c == 0 ? Qt::AlignLeft : Qt::AlignCenter);
    // A grid's rows show every column; the totals only their value.
    const QStringList colunas = titulosGrade.isEmpty() ? QStringList{Colunas.last()} : Colunas;
    // Data rows start at grid row 1, below the header; with no header they start at row 0.
    const int primeira = titulosGrade.isEmpty() ? 0 : 1;
    // Rows beyond the section's letters are not shown, so the plans section shows at most six
    // rows.
    for (int i = 0; i < linhas.size() && i < letras.size(); ++i) {
        const QVariantMap &linha = linhas.at(i);
        layout->addWidget(new QLabel(linha.value(Descricao).toString(), caixa), primeira + i, 0);
        for (int c = 0; c < colunas.size(); ++c)
            layout->addWidget(
                celula(letras.at(i) + QString::number(c + 1), linha.value(colunas.at(c)), caixa),
                primeira + i, c + 1);
    }
    return caixa;
}

QLabel *PainelResumoDemonstrativo::celula(const QString &nome, const QVariant &valor, QWidget *pai)
{
    // The value is taken as a whole number and formatted with no decimals. A null value leaves the
    // cell blank, so a missing figure looks different from zero.
    auto *rotulo =
        new QLabel(valor.isNull() ? QString() : PtBr::formatNumber(double(valor.toLongLong()), 0), pai);
    rotulo->setObjectName(nome);
    rotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rotulo->setFrameShape(QFrame::Panel);
    rotulo->setFrameShadow(QFrame::Sunken);
    rotulo->setMinimumWidth(90);
    rotulo->setToolTip(quebrasDeLinha(DicaDemonstrativo(nome)));
    rotulo->setToolTipDuration(DuracaoDica);
    // A negative M1, the last figure of the totals, is painted red.
    if (nome == QLatin1String("M1") && valor.toLongLong() < 0) {
        QPalette vermelho = rotulo->palette();
        vermelho.setColor(QPalette::WindowText, Qt::red);
        rotulo->setPalette(vermelho);
    }
    return rotulo;
}

QLabel *PainelResumoDemonstrativo::Celula(const QString &nome) const
{
    // findChild searches recursively, so it reaches cells nested inside the group boxes.
    return m_conteudo ? m_conteudo->findChild<QLabel *>(nome) : nullptr;
}
