#pragma once

#include <QMainWindow>

#include "reports/PreparedReport.h"

class QAction;
class QLabel;
class QLineEdit;
struct ModulosDados;

// The main window: the operator's identification, the menu every window opens from, the
// translation of errors no window handled, and the questions about unfinished work at closing.
class TfrmPrincipal : public QMainWindow {
    Q_OBJECT

public:
    explicit TfrmPrincipal(ModulosDados &modulos, QWidget *parent = nullptr);

    // Runs the version check; false when the program must end because a newer version is listed.
    bool FormCreate();
    // Shows the translation of an error that reached the event loop; ends the program when the
    // database went away.
    void TrataMensagemErro(const QString &mensagem);
    // The notice about plans whose data may change, considered once per run.
    void VerificaAviso();

    bool AvisoVerificado() const { return m_avisoVerificado; }
    QAction *acao(const QString &nome) const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void montaPainelOperadora(QWidget *central);
    void montaMenu();
    void conectaAcoes();
    void mostraRelatorio(const QString &nome, const QMap<QString, QString> &opcoes = {});
    void mostra(PreparedReport &relatorio);
    void abreCadastroEstabelecimentos(QWidget *pai);
    void abreImportacaoVtd(QWidget *pai);

    ModulosDados &m_modulos;
    bool m_avisoVerificado = false;
    bool m_perguntasFeitas = false;
    QLineEdit *m_registro;
    QLineEdit *m_razaoSocial;
    QLineEdit *m_cnpj;
    QLabel *m_versao;
};
