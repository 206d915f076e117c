#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "submission/PlanoLista.h"

class TDmConexao;
class TDmExportacao;
class TOperadora;

// The transmission of a submission file: the password and extension tests, the file's CRC, the
// hand-over to the regulator's transmission program and the recording of its protocol on every
// plan of the file. Messages go through the message dialog.
class TransmissaoArquivo {
public:
    TransmissaoArquivo(TDmConexao &conexao, TDmExportacao &exportacao, const TOperadora &operadora,
                       const QList<TEnvio> &envios);

    // The confirm steps with the password as typed and the asking window's handle. True when at
    // least one main plan was recorded: the dialog then closes with OK.
    bool Confirma(const QString &senha, const QString &janela);

    const QString &protocolo() const { return m_protocolo; }
    const QDateTime &dataHora() const { return m_dataHora; }
    int planosPrincipais() const { return m_planosPrincipais; }
    // SEQ_PLANO of the plans recorded, as text, for the report of plans sent.
    const QStringList &planosEnviados() const { return m_planosEnviados; }
    int erros() const { return m_erros; }

    // Records a protocol on the plans: first every plan is marked with the protocol file's name,
    // then, in one step, each gets its protocol by the status it had and loses the mark. A run
    // cut short between the two leaves the marks, which the next start completes from the file.
    static void GravaProtocolo(TDmConexao &conexao, const QString &cdOper, const QList<TEnvio> &envios,
                               const QString &protocolo, const QDateTime &dataHora,
                               const QString &arquivoProtocolo);

private:
    void registraFalha();

    TDmConexao &m_conexao;
    TDmExportacao &m_exportacao;
    const TOperadora &m_operadora;
    QList<TEnvio> m_envios;
    QString m_protocolo;
    QDateTime m_dataHora;
    int m_planosPrincipais = 0;
    QStringList m_planosEnviados;
    int m_erros = 0;
};
