#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "submission/PlanoLista.h"
#include "submission/ProblemasArquivo.h"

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
    // The transmission program ended as sent but its protocol could not be recorded: the plans
    // keep their marks and must not be sent again before the user checks with the regulator.
    bool protocoloPendente() const { return m_protocoloPendente; }
    // What the check of the file found when Confirma refused to send it; empty otherwise.
    const ProblemasArquivo &problemasArquivo() const { return m_problemasArquivo; }
    // Why the transmission program did not send the file in the last Confirma, as the user was
    // told; empty when it sent it or never ran.
    const QString &falhaEnvio() const { return m_falhaEnvio; }

    // Clears the marks of earlier transmissions that the plans of this file still carry.
    void LiberaPendentes();

    // Marks the plans, then, in one step, records the protocol on each by the status it had.
    static void GravaProtocolo(TDmConexao &conexao, const QString &cdOper, const QList<TEnvio> &envios,
                               const QString &protocolo, const QDateTime &dataHora,
                               const QString &arquivoProtocolo);

private:
    // Marks every plan with the protocol file's name, committed: from here on a run cut short
    // is completed from that file by the next start.
    static void MarcaPlanos(TDmConexao &conexao, const QList<TEnvio> &envios,
                            const QString &arquivoProtocolo);
    bool confirmaLiberacao();
    bool arquivoValido(const QString &arquivo);
    void registraFalha();
    void avisaProtocoloPendente(const QString &caminhoProtocolo, const QString &motivo);

    TDmConexao &m_conexao;
    TDmExportacao &m_exportacao;
    const TOperadora &m_operadora;
    QList<TEnvio> m_envios;
    QString m_protocolo;
    QDateTime m_dataHora;
    int m_planosPrincipais = 0;
    QStringList m_planosEnviados;
    int m_erros = 0;
    // The run's error list up to the dialog: each try drops the rows the one before added.
    qsizetype m_errosDaGeracao = 0;
    bool m_protocoloPendente = false;
    QString m_falhaEnvio;
    ProblemasArquivo m_problemasArquivo;
};
