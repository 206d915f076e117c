#pragma once

#include "plans/ListaAdequacao.h"
#include "reports/ReportServices.h"
#include "widgets/TfrmModBase.h"

class QTableView;
class ModeloAdequacao;
class TFrmDefineProduto;
class TFrmNovosProdutos;
struct ContextoAdequacao;

// The plans whose lot asks for an adaptation, green once adapted; a double click hands one plan to
// the product definition.
class TfrmAdequePlano : public TfrmModBase {
    Q_OBJECT

public:
    TfrmAdequePlano(ReportServices servicos, ContextoAdequacao &contexto, QWidget *parent = nullptr);
    ~TfrmAdequePlano() override;

    ModeloAdequacao &modelo() { return *m_modelo; }
    TFrmDefineProduto &defineProduto() { return *m_defineProduto; }
    TFrmNovosProdutos &novosProdutos() { return *m_novosProdutos; }
    // The double click on a row of the list.
    void SelecionaPlano(int linha);
    void Atualiza();

    // Leaving warns while a plan still awaits its adaptation.
    void done(int resultado) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    ListaAdequacao m_lista;
    ModeloAdequacao *m_modelo;
    QTableView *m_grade;
    TFrmNovosProdutos *m_novosProdutos;
    TFrmDefineProduto *m_defineProduto;
};
