/*
 * Builds published-clause files for the tests. pacotePublicado declares a fixed ten-column schema
 * of name, type and size, then appends the rows it is given. linhaPublicada makes a row filling
 * six of those columns, leaving the segmentation, coverage, age-band and access columns out.
 * gravaPacotePublicado writes such a package into a folder under a fixed file name and returns the
 * path.
 */
#pragma once

#include <QDir>
#include <QList>
#include <QString>

#include "platform/DataPacket.h"

// A published-clause file as the regulator's program saves it, with the rows a test gives.
inline DataPacket pacotePublicado(const QList<DataPacket::Row> &linhas)
{
    // Each column is a name, a type and a size; the r8, i4 and bin.hex columns carry size 0.
    DataPacket pacote({{QStringLiteral("CD_IDENTIFICACAO_TEXTO"), QStringLiteral("string"), 20},
                       {QStringLiteral("CD_TIPO_CLAUSULA"), QStringLiteral("r8"), 0},
                       {QStringLiteral("DE_CLAUSULA_OPERADORA"), QStringLiteral("string"), 4000},
                       {QStringLiteral("DE_TEXTO_CLAUSULA"), QStringLiteral("bin.hex"), 0},
                       {QStringLiteral("ID_TIPO_SEGMENTACAO"), QStringLiteral("r8"), 0},
                       {QStringLiteral("ID_TIPO_ABRANGENCIA"), QStringLiteral("r8"), 0},
                       {QStringLiteral("TP_VIGENCIA_FAIXA_ETARIA"), QStringLiteral("i4"), 0},
                       {QStringLiteral("CD_FORMA_ACESSO"), QStringLiteral("string"), 1},
                       {QStringLiteral("DE_GRUPO_CLASSIFICACAO"), QStringLiteral("string"), 40},
                       {QStringLiteral("OUTRA_COLUNA"), QStringLiteral("string"), 10}});
    for (const DataPacket::Row &linha : linhas)
        pacote.appendRow(linha);
    return pacote;
}

inline DataPacket::Row linhaPublicada(const QString &codigo, int tipo, const QString &descricao)
{
    // The type becomes a decimal string and the text is derived from the description:
    // linhaPublicada("PUB-9", 9, "Acomodação") gives type "9" and text "Texto de Acomodação".
    return {{QStringLiteral("CD_IDENTIFICACAO_TEXTO"), codigo},
            {QStringLiteral("CD_TIPO_CLAUSULA"), QString::number(tipo)},
            {QStringLiteral("DE_CLAUSULA_OPERADORA"), descricao},
            {QStringLiteral("DE_TEXTO_CLAUSULA"), QStringLiteral("Texto de ") + descricao},
            {QStringLiteral("DE_GRUPO_CLASSIFICACAO"), QStringLiteral("Medicina de Grupo")},
            {QStringLiteral("OUTRA_COLUNA"), QStringLiteral("x")}};
}

inline QString gravaPacotePublicado(const QString &pasta, const QList<DataPacket::Row> &linhas)
{
    // The file name is fixed, so each folder holds one package.
    const QString caminho = QDir(pasta).filePath(QStringLiteral("dispositivos_publicados.txt"));
    pacotePublicado(linhas).writeFile(caminho);
    return caminho;
}
