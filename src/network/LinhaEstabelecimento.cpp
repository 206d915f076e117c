/*
 * Cuts one fixed-width line into the fields of LinhaEstabelecimento by 1-based column and width.
 * It trims every field except the two dates, and it flags a line whose text past column 118 is not
 * all blanks.
 */
#include "LinhaEstabelecimento.h"

namespace {

// Columns counted from 1, as the file's layout names them.
QStringView coluna(QStringView linha, int inicio, int largura)
{
    // A start past the end gives an empty view, and a width running past the end is cut to what
    // remains. For example, on a 100-character line, column 95 width 7 gives columns 95-100, and
    // column 102 gives nothing.
    const qsizetype de = inicio - 1;
    if (de >= linha.size())
        return {};
    return linha.mid(de, qMin<qsizetype>(largura, linha.size() - de));
}

QString aparado(QStringView linha, int inicio, int largura)
{
    return coluna(linha, inicio, largura).trimmed().toString();
}

} // namespace

LinhaEstabelecimento LinhaEstabelecimento::le(QStringView linha)
{
    LinhaEstabelecimento l;
    l.documento = aparado(linha, 1, 14);
    l.razaoSocial = aparado(linha, 15, 60);
    l.relacao = aparado(linha, 75, 4);
    l.municipio = aparado(linha, 79, 7);
    l.tipoContrato = aparado(linha, 86, 1);
    l.dataContrato = coluna(linha, 87, 8).toString();
    l.cnes = aparado(linha, 95, 7);
    l.dataVinculo = coluna(linha, 102, 8).toString();
    l.classificacao = aparado(linha, 110, 1);
    l.intermediaria = aparado(linha, 111, 6);
    l.disponibilidade = aparado(linha, 117, 1);
    l.urgencia = aparado(linha, 118, 1);
    l.tamanhoInvalido = linha.size() > Tamanho && !emBranco(linha.mid(Tamanho));
    return l;
}

bool LinhaEstabelecimento::emBranco(QStringView linha)
{
    for (const QChar c : linha)
        if (!c.isSpace())
            return false;
    return true;
}
