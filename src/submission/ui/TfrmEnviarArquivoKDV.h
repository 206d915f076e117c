#pragma once

#include "widgets/TfrmModBase.h"
#include "submission/ExecucaoEnvio.h"
#include "submission/ListaEnvio.h"
#include "widgets/RitmoPintura.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class QWidget;
class ModeloListaEnvio;
class TDMReqInfo;
class TDmConexao;
class TDmExportacao;
class TDmPlano;
class TdmInfoPlano;
class TfrmConsDemonstrativo;

// Lists the plans not sent yet, checks them, and writes the submission file for the ticked ones.
class TfrmEnviarArquivoKDV : public TfrmModBase {
    Q_OBJECT

public:
    TfrmEnviarArquivoKDV(TDmConexao &conexao, TDMReqInfo &reqInfo, TDmPlano &plano, TdmInfoPlano &infoPlano,
                         TDmExportacao &exportacao, QWidget *parent = nullptr);

    ListaEnvio &lista() { return m_lista; }
    // The three runs, as the window's controls start them.
    void PrimeiraCritica();
    void CriticaPlano(int linha);
    void Enviar();
    // A click on the tick column of a row.
    void ClicaMarca(int linha);
    // "Demonstrativo": the payment statement, one window for this one's whole life.
    void MostraDemonstrativo();

protected:
    void showEvent(QShowEvent *event) override;

private:
    ExecucaoEnvio::Resultado executa(ExecucaoEnvio::Modo modo, int linha = 0);
    void mostraErros(const QString &titulo);
    void mostraEnviados(const QStringList &planos);
    void habilita(bool ocupado);
    void mostraAndamento();

    TDmConexao &m_conexao;
    TDMReqInfo &m_reqInfo;
    TDmExportacao &m_exportacao;
    ListaEnvio m_lista;
    ExecucaoEnvio m_execucao;
    ModeloListaEnvio *m_modelo;
    QTableView *m_dbgPlanos;
    QLabel *m_lblInformacao;
    QWidget *m_pnlBarraProgresso;
    QProgressBar *m_pgrInfoPlanos;
    QPushButton *m_marcaTodos;
    QPushButton *m_desmarca;
    QPushButton *m_enviar;
    QPushButton *m_cancelar;
    QPushButton *m_demonstrativo;
    TfrmConsDemonstrativo *m_frmDemonstrativo = nullptr;
    RitmoPintura m_ritmo;
    QString m_status;
    int m_percentual = 0;
    bool m_ativado = false;
    bool m_ocupado = false;
};
