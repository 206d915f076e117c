#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include "platform/DataPacket.h"
#include "platform/Progress.h"

class TdmClausula;

// The clauses the regulator publishes for every operator, read from "dispositivos_publicados.txt"
// (an XML data packet), and the import of the ones the user picks as the operator's own.
class DispositivosPublicados {
public:
    static const QString nomeArquivo; // "dispositivos_publicados.txt"

    explicit DispositivosPublicados(TdmClausula &clausula);

    // The packet of the file, read whole. Throws QelmError with the reason when it is not a
    // complete XML packet with CD_IDENTIFICACAO_TEXTO or holds a character Windows-1252 lacks.
    static DataPacket LeArquivo(const QString &caminho);
    // The rows the user may import: those whose code no clause uses, by CD_TIPO_CLAUSULA, with the
    // file's columns the list takes plus "Tema" and "Tipo do Tema". Throws as LeArquivo.
    QList<DataPacket::Row> Carrega(const QString &caminho);
    // The clause a published row becomes: new key, the operator, the row's values, published.
    QVariantMap NovaClausula(const DataPacket::Row &linha);
    // Writes, in order and one by one, the chosen rows whose code is still free; answers how many.
    int Importa(const QList<DataPacket::Row> &marcados, const ProgressCallback &progresso = {});
    // How many rows the list shows, as the dialog's count label writes it.
    static QString TextoQuantidade(qsizetype linhas);

private:
    TdmClausula &m_clausula;
};
