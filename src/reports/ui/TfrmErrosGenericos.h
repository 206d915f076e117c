#pragma once

#include <QStringList>

#include "common/ListaErros.h"
#include "widgets/TfrmModBase.h"

class QAction;
class QLabel;
class QStandardItemModel;
class QTableView;
class TOperadora;

// The error-list window: the numbered errors a job collected, read-only, with navigation, a
// spreadsheet export and a printed report. Fill it, ask TemErros, then exec() or show(); closing
// empties the list.
class TfrmErrosGenericos : public TfrmModBase {
    Q_OBJECT

public:
    // operadora is named in the report's heading.
    explicit TfrmErrosGenericos(const TOperadora &operadora, QWidget *parent = nullptr);

    // The title panel shows a blank and the trimmed text; the report and the spreadsheet the text.
    void DefineTitulo(const QString &texto);
    // Appends the trimmed text under the next number.
    void AdicionaErro(const QString &texto);
    bool TemErros() const { return m_lista.TemErros(); }
    // The window over parent, modal, with titulo and erros.
    static void Mostra(const TOperadora &operadora, const QString &titulo, const QStringList &erros, QWidget *parent);
    const ListaErros &Lista() const { return m_lista; }

public slots:
    void done(int resultado) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QAction *acao(const char *nome, const QString &texto, const QString &dica, const char *icone);
    void preenche();
    void vaiPara(int linha);
    void atualizaNavegacao();
    void exporta();
    void imprime();

    const TOperadora &m_operadora;
    ListaErros m_lista;
    QLabel *m_pnlTitulo = nullptr;
    QStandardItemModel *m_modelo = nullptr;
    QTableView *m_grade = nullptr;
    QLabel *m_lblStatus = nullptr;
    QAction *m_actPrimeiro = nullptr;
    QAction *m_actAnterior = nullptr;
    QAction *m_actProximo = nullptr;
    QAction *m_actUltimo = nullptr;
};
