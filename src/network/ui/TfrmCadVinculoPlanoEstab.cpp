/*
 * Implements a dialog that sets one link date for a plan's marked establishment links. It shows
 * the plan's number and name read-only, lists the establishments' CNPJ and corporate name in a
 * read-only grid, and offers a single date field. Confirma validates the text and passes the date
 * to VinculoPlanoEstab::Confirma. The dialog closes only when that call reports the date as
 * written.
 */
#include "TfrmCadVinculoPlanoEstab.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "common/CommonFunctions.h"
#include "common/MyMessageDlg.h"
#include "network/ManutencaoRede.h"
#include "platform/PtBr.h"
#include "widgets/CursorEspera.h"
#include "widgets/GradeLeitura.h"
#include "widgets/ModeloLinhas.h"

namespace {

// Builds a named, read-only line edit that starts with the given text.
QLineEdit *somenteLeitura(const QString &nome, const QString &texto, QWidget *parent)
{
    auto *campo = new QLineEdit(texto, parent);
    campo->setObjectName(nome);
    campo->setReadOnly(true);
    return campo;
}

} // namespace

TfrmCadVinculoPlanoEstab::TfrmCadVinculoPlanoEstab(TDmConexao &conexao, const QString &cdOper,
                                                   const QString &nrRegPlano, const QString &nmPlano,
                                                   const QDate &dataRegistro, const QList<QVariantMap> &vinculos,
                                                   QWidget *parent)
    : TfrmModDialogo(parent), m_vinculo(conexao, cdOper, nrRegPlano, dataRegistro, vinculos)
{
    setWindowTitle(QStringLiteral("[Alteração]"));
    resize(560, 420);

    auto *titulo = new QLabel(QStringLiteral(" Cadastro da Data de vínculo"), pnlConteudo);
    titulo->setObjectName(QStringLiteral("pnlTitulo"));
    titulo->setFrameShape(QFrame::Panel);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);

    auto *plano = new QGroupBox(QStringLiteral("Plano"), pnlConteudo);
    auto *camposPlano = new QFormLayout(plano);
    camposPlano->addRow(QStringLiteral("Nº"),
                        somenteLeitura(QStringLiteral("edtNrRegPlano"), FormataRegistroPlano(nrRegPlano), plano));
    camposPlano->addRow(QStringLiteral("Nome"), somenteLeitura(QStringLiteral("edtNmPlano"), nmPlano, plano));

    auto *estabelecimentos = new QGroupBox(QStringLiteral("Estabelecimento(s) de Saúde"), pnlConteudo);
    // The CNPJ column is formatted with ManutencaoRede::DocumentoGrade; the corporate name column
    // is shown as stored.
    auto *modelo = new ModeloLinhas(
        {{QStringLiteral("CNPJ"), QStringLiteral("CD_CNPJ_ESTB_SAUD"),
          [](const QVariant &v) { return ManutencaoRede::DocumentoGrade(v.toString()); }},
         {QStringLiteral("Razão"), QStringLiteral("RAZAO_SOCIAL_ESTB_SAUD")}},
        this);
    modelo->defineLinhas(m_vinculo.Vinculos());
    auto *grade = new QTableView(estabelecimentos);
    grade->setObjectName(QStringLiteral("dbgEstabelecimentos"));
    grade->setModel(modelo);
    PreparaGradeLeitura(*grade);
    grade->setColumnWidth(0, 130);
    (new QVBoxLayout(estabelecimentos))->addWidget(grade);

    m_data = new QLineEdit(pnlConteudo);
    m_data->setObjectName(QStringLiteral("edtDataVinculo"));
    // Because of the mask, a blank field still holds the slashes, which is why Confirma checks for
    // digits rather than for empty text.
    m_data->setInputMask(QStringLiteral("99/99/9999;_"));
    m_data->setMaximumWidth(110);
    // The field starts with VinculoPlanoEstab::DataComum(), formatted by PtBr.
    m_data->setText(PtBr::formatDate(m_vinculo.DataComum()));
    auto *data = new QFormLayout;
    data->addRow(QStringLiteral("Data"), m_data);

    auto *layout = new QVBoxLayout(pnlConteudo);
    layout->addWidget(titulo);
    layout->addWidget(plano);
    layout->addWidget(estabelecimentos, 1);
    layout->addLayout(data);

    connect(btnConfirma, &QPushButton::clicked, this, &TfrmCadVinculoPlanoEstab::Confirma);
}

void TfrmCadVinculoPlanoEstab::Confirma()
{
    // A field with no digits counts as blank and passes a null QDate to Confirma. Only text that
    // has digits but fails to parse, such as day 32, is rejected and refocused.
    const bool vazia = SomenteDigitos(m_data->text()).isEmpty();
    const QDate data = vazia ? QDate() : PtBr::parseDate(m_data->text());
    if (!vazia && !data.isValid()) {
        MyMessageDlg(QStringLiteral("Data inválida: ") + m_data->text(), Prompter::Kind::Error, Prompter::Ok);
        m_data->setFocus();
        return;
    }
    VinculoPlanoEstab::Resultado resultado;
    {
        // The wait cursor is limited to the Confirma call and is restored before the dialog closes
        // or refocuses.
        const CursorEspera espera;
        resultado = m_vinculo.Confirma(data);
    }
    // Any result other than Gravado keeps the dialog open with the date field focused.
    if (resultado == VinculoPlanoEstab::Resultado::Gravado)
        accept();
    else
        m_data->setFocus();
}
