#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include "platform/DataPacket.h"
#include "platform/Progress.h"

class TDMReqInfo;
class TdmClausula;
class TdmLookup;

// The clauses the regulator publishes for every operator, read from "dispositivos_publicados.txt"
// (an XML data packet), and the import of the ones the user picks as the operator's own.
class DispositivosPublicados {
public:
    static const QString nomeArquivo; // "dispositivos_publicados.txt"

    DispositivosPublicados(TdmClausula &clausula, const TDMReqInfo &reqInfo, const TdmLookup &lookup);

    // The packet of the file, read whole. Throws QelmError with the reason when it is not a
    // complete XML packet with CD_IDENTIFICACAO_TEXTO or holds a character Windows-1252 lacks.
    static DataPacket LeArquivo(const QString &caminho);
    // The rows the user may import: those whose code no clause uses, by CD_TIPO_CLAUSULA, with the
    // file's columns the list takes (numbers as integers, a missing value NULL) plus the lookups
    // "Tema", "Tipo do Tema" and each attribute's description under its label. Throws as LeArquivo.
    QList<QVariantMap> Carrega(const QString &caminho);
    // The clause a listed row becomes: new key, the operator, the row's values, published.
    QVariantMap NovaClausula(const QVariantMap &linha);
    // Writes, in order and in one transaction, the chosen rows whose code is still free; answers how
    // many. A failure writes none of them.
    int Importa(const QList<QVariantMap> &marcados, const ProgressCallback &progresso = {});
    // How many rows the list shows, as the dialog's count label writes it.
    static QString TextoQuantidade(qsizetype linhas);

private:
    TdmClausula &m_clausula;
    const TDMReqInfo &m_reqInfo;
    const TdmLookup &m_lookup;
};
