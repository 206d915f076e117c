/*
 * Decides which split products replace a registered plan and writes them. Prepara fills the
 * context's option slots from the plan row before the window is shown. IniciaAlteracao opens a
 * transaction, runs decide, and commits only if some branch set m_gravar; otherwise it rolls back.
 * decide asks its questions in a fixed order: undo of earlier products, discount-card
 * classification, segmentation, contracting, coverage. Along the way it may open choice dialogs
 * through EscolhaAdequacao and create products through ProdutosDesdobrados. Each question and
 * message has one wording for self-managed operators and another for other operators.
 * DefineQuantidade and PodeFechar then work on the resulting product list.
 */
#include "DefinicaoProduto.h"

#include <algorithm>

#include "common/ErrorTranslation.h"
#include "common/MyMessageDlg.h"
#include "data/TDmConexao.h"
#include "data/modules/TDMReqInfo.h"
#include "plans/ContextoAdequacao.h"
#include "plans/DefineAbrangencia.h"
#include "plans/EscolhaAdequacao.h"
#include "plans/OpcoesContrato.h"
#include "platform/QelmError.h"

namespace {

const QString Sim = QStringLiteral("S");
const QString Nao = QStringLiteral("N");
const QString Desdobrado = QStringLiteral("O plano será automaticamente desdobrado.");
const QString PlanoEnviado = QStringLiteral("Plano já enviado à KDV não pode ser Adequado.");

// A missing or null column reads as 0.
int valorInteiro(const QVariantMap &linha, const char *coluna)
{
    return linha.value(QLatin1String(coluna)).toInt();
}

} // namespace

DefinicaoProduto::DefinicaoProduto(TDmConexao &conexao, TDMReqInfo &reqInfo, ContextoAdequacao &contexto,
                                   EscolhaAdequacao &escolha)
    : m_conexao(conexao), m_reqInfo(reqInfo), m_contexto(contexto), m_escolha(escolha),
      m_produtos(conexao, reqInfo)
{
    // The destructor turns validation off again; perguntaOperacao may switch it off and on while
    // the object lives.
    m_reqInfo.DefineValidaQtdBeneficiarios(true);
}

DefinicaoProduto::~DefinicaoProduto()
{
    // Turns validation off whatever state perguntaOperacao left it in.
    m_reqInfo.DefineValidaQtdBeneficiarios(false);
}

QString DefinicaoProduto::nrRegPlano() const
{
    return m_plano.value(QStringLiteral("NR_REG_PLANO")).toString();
}

void DefinicaoProduto::Prepara(const QVariantMap &plano)
{
    m_plano = plano;
    ContextoAdequacao &c = m_contexto;
    // Cleared so that a cancel left over from the previous plan does not close this one.
    c.Cancelado = Nao;

    // Each slot text is built from a code and the description looked up for that code in the
    // request info's tables.
    const auto segmentacao = [this](int codigo) {
        return ContextoAdequacao::opcao(codigo, m_reqInfo.ADOTaTipoSegmentacao().value(codigo));
    };
    const auto contrato = [this](int codigo) {
        return ContextoAdequacao::opcao(codigo, m_reqInfo.ADOTaTipoContrato().value(codigo));
    };

    // Cleared first, so a previous segmentation that matches no branch leaves both slots empty.
    c.OpcaoSegmentacaoA.clear();
    c.OpcaoSegmentacaoB.clear();
    if (!c.AlteraSegmentacao) {
        c.OpcaoSegmentacaoA = c.OpcaoSegmentacaoB = segmentacao(valorInteiro(plano, "CD_SEGMENTACAO"));
    } else if (c.CodigoLote == 50 && c.SegmentacaoAnterior != 4) {
        c.OpcaoSegmentacaoA = segmentacao(4);
    } else {
        // A previous segmentation of 9 gives slots 2 and 3, 12 gives 6 and 7, and 15 gives 10 and
        // 11.
        static const QMap<int, QPair<int, int>> resolvidas{{9, {2, 3}}, {12, {6, 7}}, {15, {10, 11}}};
        if (resolvidas.contains(c.SegmentacaoAnterior)) {
            c.OpcaoSegmentacaoA = segmentacao(resolvidas.value(c.SegmentacaoAnterior).first);
            c.OpcaoSegmentacaoB = segmentacao(resolvidas.value(c.SegmentacaoAnterior).second);
        }
    }

    // The rows of the candidate table, in order; a later row overwrites what an earlier one set.
    c.OpcaoContratacaoA.clear();
    c.OpcaoContratacaoB.clear();
    c.OpcaoContratacaoC.clear();
    const int anterior = c.ContratacaoAnterior;
    const bool autogestao = c.autogestao();
    // The rows below run whether or not contracting changes, and any row whose previous value
    // matches overwrites these slots.
    if (!c.AlteraContratacao)
        c.OpcaoContratacaoA = c.OpcaoContratacaoB = contrato(valorInteiro(plano, "CD_TIPO_CONTRATO"));
    if (anterior == 4) {
        // For example, a previous contracting of 4 gives A=2 and B=2 for self-management, and A=1
        // and B=2 otherwise.
        c.OpcaoContratacaoA = contrato(autogestao ? 2 : 1);
        c.OpcaoContratacaoB = contrato(2);
    }
    if (anterior == 5) {
        c.OpcaoContratacaoA = contrato(autogestao ? 3 : 1);
        c.OpcaoContratacaoB = contrato(3);
    }
    if (anterior == 6) {
        c.OpcaoContratacaoA = contrato(2);
        c.OpcaoContratacaoB = contrato(3);
    }
    // The only row that fills all three slots with distinct codes: 1, 2 and 3.
    if (anterior == 7 && !autogestao) {
        c.OpcaoContratacaoA = contrato(1);
        c.OpcaoContratacaoB = contrato(2);
        c.OpcaoContratacaoC = contrato(3);
    }
    // For self-management, a previous value of 7 reaches only this row, because the row above
    // excludes self-management.
    if (autogestao && (anterior == 1 || anterior == 7)) {
        c.OpcaoContratacaoA = contrato(2);
        c.OpcaoContratacaoB = contrato(3);
        c.OpcaoContratacaoC = contrato(3);
    }
}

DefinicaoProduto::Resultado DefinicaoProduto::IniciaAlteracao()
{
    // Reset so that a flag set by the plan's previous decision cannot commit this one.
    m_gravar = false;
    m_conexao.IniciaTransacao();
    try {
        const Resultado resultado = decide();
        // Every early return in decide (No, Cancel, a sent plan) rolls back, including the undo of
        // earlier products and the classification update.
        if (m_gravar)
            m_conexao.ConfirmaTransacao();
        else
            m_conexao.DesfazTransacao();
        return resultado;
    } catch (const QelmError &erro) {
        m_conexao.DesfazTransacao();
        const TraducaoErro traducao = TraduzMensagemErro(erro.text());
        MyMessageDlg(traducao.texto, traducao.tipo, Prompter::Ok);
        return Resultado::Fecha;
    } catch (...) {
        m_conexao.DesfazTransacao();
        throw;
    }
}

QString DefinicaoProduto::texto(const QString &autogestao, const QString &outra) const
{
    return m_contexto.autogestao() ? autogestao : outra;
}

int DefinicaoProduto::pergunta(const QString &autogestao, const QString &outra, int botoes) const
{
    return MyMessageDlg(texto(autogestao, outra), Prompter::Kind::Confirmation, botoes);
}

void DefinicaoProduto::informa(const QString &autogestao, const QString &outra) const
{
    MyMessageDlg(texto(autogestao, outra), Prompter::Kind::Information, Prompter::Ok);
}

void DefinicaoProduto::avisa(const QString &autogestao, const QString &outra) const
{
    MyMessageDlg(texto(autogestao, outra), Prompter::Kind::Warning, Prompter::Ok);
}

// Asks an operation question (Yes/No/Cancel). False on Cancel; on No the lot records that the
// product was not marketed and the count validation is off.
bool DefinicaoProduto::perguntaOperacao(const QString &autogestao, const QString &outra, int &resposta)
{
    resposta = pergunta(autogestao, outra, Prompter::Yes | Prompter::No | Prompter::Cancel);
    if (resposta == Prompter::ResultYes) {
        // Turns validation back on in case an earlier No in the same decision turned it off.
        m_reqInfo.DefineValidaQtdBeneficiarios(true);
        return true;
    }
    if (resposta != Prompter::ResultNo)
        return false;
    m_reqInfo.DefineValidaQtdBeneficiarios(false);
    // Recorded inside the open transaction, so it is kept only if the decision is written.
    m_produtos.marcaSemComercializacao(nrRegPlano());
    return true;
}

void DefinicaoProduto::escolhe(int atributo)
{
    OpcoesContrato opcoes(OpcoesContrato::Atributo(atributo), m_contexto);
    // The choice dialog's outcome is read back from the context afterwards, for example Cancelado
    // in decide.
    m_escolha.escolheOpcoes(opcoes);
}

void DefinicaoProduto::abrangenciaAtual()
{
    // Sets the coverage slot to the plan's current coverage for the paths that do not ask for
    // coverage.
    const int codigo = valorInteiro(m_plano, "CD_ABRANGENCIA");
    m_contexto.OpcaoAbrangencia =
        ContextoAdequacao::opcao(codigo, m_reqInfo.ADOTaTipoAbrangencia().value(codigo));
}

DefinicaoProduto::Resultado DefinicaoProduto::defineAbrangencia(bool fechaSeCancelado)
{
    DefineAbrangencia abrangencia(m_contexto, m_produtos, m_plano);
    m_escolha.escolheAbrangencia(abrangencia);
    // A failure caught inside Confirma is rethrown here, after the dialog has closed, so
    // IniciaAlteracao rolls the transaction back.
    abrangencia.RelancaFalha();
    if (abrangencia.criouProdutos()) {
        m_gravar = true;
        return Resultado::MostraProdutos;
    }
    // Only the final path passes true; the no-operation paths stay on the product list even after
    // a cancel.
    return fechaSeCancelado && m_contexto.Cancelado == Sim ? Resultado::Fecha : Resultado::MostraProdutos;
}

DefinicaoProduto::Resultado DefinicaoProduto::criaUmProduto(const QString &aviso, bool semComercializacao)
{
    ContextoAdequacao &c = m_contexto;
    MyMessageDlg(QStringLiteral("O Plano será automaticamente desdobrado."), Prompter::Kind::Information,
                 Prompter::Ok);
    c.DesdobraContratacao = Sim;
    abrangenciaAtual();
    // Creates one product from slot A of segmentation and contracting plus the current coverage.
    m_produtos.criaUm(m_plano, ContextoAdequacao::codigoSegmentacao(c.OpcaoSegmentacaoA),
                      ContextoAdequacao::codigoContrato(c.OpcaoContratacaoA),
                      ContextoAdequacao::codigoAbrangencia(c.OpcaoAbrangencia));
    MyMessageDlg(aviso, Prompter::Kind::Information, Prompter::Ok);
    m_produtos.marcaProcessado(nrRegPlano());
    if (semComercializacao)
        m_produtos.marcaSemComercializacao(nrRegPlano());
    // Always written and closed; there is no further question.
    m_gravar = true;
    return Resultado::Fecha;
}

DefinicaoProduto::Resultado DefinicaoProduto::decide()
{
    ContextoAdequacao &c = m_contexto;
    const QString nr = nrRegPlano();
    // Reset for each decision so that flags from an earlier run do not carry over.
    c.DesdobraSegmentacao = c.DesdobraContratacao = c.SegmentacaoDupla = Nao;
    // Left over from the plan before otherwise.
    c.DuasContratacoes = Nao;

    const QList<QVariantMap> anteriores = m_produtos.doPlano(nr);
    if (!anteriores.isEmpty()) {
        // Undoing would delete a product the regulator already holds.
        if (std::any_of(anteriores.begin(), anteriores.end(), ProdutosDesdobrados::enviado)) {
            MyMessageDlg(PlanoEnviado, Prompter::Kind::Information, Prompter::Ok);
            return Resultado::MostraProdutos;
        }
        const bool incompleto =
            std::any_of(anteriores.begin(), anteriores.end(), ProdutosDesdobrados::incompleto);
        // The wording is "já foi desdobrado" when any earlier product is incomplete, and "já foi
        // adequado" otherwise.
        const QString questao =
            incompleto ? QStringLiteral("Este plano já foi desdobrado. Deseja alterá-lo novamente?")
                       : QStringLiteral("Este plano já foi adequado. Deseja alterá-lo novamente?");
        if (MyMessageDlg(questao, Prompter::Kind::Confirmation, Prompter::Yes | Prompter::No) !=
            Prompter::ResultYes)
            return Resultado::MostraProdutos;
        // The undo happens inside the transaction; a later No or Cancel rolls it back and the
        // earlier products return.
        m_produtos.desfaz(nr);
    }

    const QVariant classificacao = m_plano.value(QStringLiteral("CD_CLASSIF_PRODUTO"));
    // The second question is asked only after a Yes to the first, and both must be Yes.
    if (MyMessageDlg(QStringLiteral("Trata-se de um Cartão-desconto (Sistema de desconto)?"),
                     Prompter::Kind::Confirmation, Prompter::Yes | Prompter::No) == Prompter::ResultYes &&
        MyMessageDlg(PerguntaSistemaDesconto(), Prompter::Kind::Confirmation, Prompter::Yes | Prompter::No) ==
            Prompter::ResultYes) {
        // Skipped when the classification is already 2. This update selects rows by NR_REG_PLANO,
        // while the one below selects by SEQ_PLANO.
        if (classificacao.isNull() || classificacao.toInt() != 2)
            m_conexao.ExecutaComando(QStringLiteral("UPDATE TB_PLANOS SET CD_CLASSIF_PRODUTO = 2, "
                                                    "LG_CONSISTENTE = 'S' WHERE NR_REG_PLANO = ?"),
                                     {nr});
        // The discount-card classification ends the decision; no segmentation, contracting or
        // coverage question is asked.
        m_gravar = true;
        return Resultado::Fecha;
    }
    // This update is kept only if a later branch sets m_gravar.
    if (classificacao.isNull() || classificacao.toInt() != 1)
        m_conexao.ExecutaComando(
            QStringLiteral("UPDATE TB_PLANOS SET CD_CLASSIF_PRODUTO = 1 WHERE SEQ_PLANO = ?"),
            {m_plano.value(QStringLiteral("SEQ_PLANO"))});

    int resposta = 0;
    if (c.AlteraSegmentacao) {
        // Set back to true on a No answer. The contracting and coverage paths below read this
        // value.
        c.SemOperacao = false;
        if (!perguntaOperacao(QStringLiteral("Plano em Operação?"),
                              QStringLiteral("Plano possui beneficiários?"), resposta))
            return Resultado::Fecha;
        if (resposta == Prompter::ResultNo) {
            avisa(QStringLiteral(
                      "Não houve operação do plano.\r\rSelecione uma opção para a Segmentação Assistencial."),
                  QStringLiteral("Selecione uma opção para a Segmentação Assistencial."));
            c.SoSegmentacao = true;
            c.SemOperacao = true;
            escolhe(int(OpcoesContrato::Atributo::Segmentacao));
        } else {
            // Lot 50 skips the question and always takes both segmentations.
            bool ambas = c.CodigoLote == 50;
            if (!ambas) {
                const int ambasResposta =
                    pergunta(QStringLiteral("Operou para ambas as Segmentações?"),
                             QStringLiteral("Possui beneficiários em ambas as Segmentações?"),
                             Prompter::Yes | Prompter::No | Prompter::Cancel);
                if (ambasResposta != Prompter::ResultYes && ambasResposta != Prompter::ResultNo)
                    return Resultado::Fecha;
                ambas = ambasResposta == Prompter::ResultYes;
            }
            if (ambas) {
                // Lot 50 splits into both segmentations but still leaves SegmentacaoDupla at "N".
                c.SegmentacaoDupla = c.CodigoLote == 50 ? Nao : Sim;
                MyMessageDlg(Desdobrado, Prompter::Kind::Information, Prompter::Ok);
                c.DesdobraSegmentacao = Sim;
                abrangenciaAtual();
            } else {
                informa(QStringLiteral("Não houve operação para ambas as Segmentações.\r\rSelecione a opção "
                                       "que está operando."),
                        QStringLiteral("Selecione a opção que está comercializando."));
                c.SoSegmentacao = true;
                escolhe(int(OpcoesContrato::Atributo::Segmentacao));
            }
        }
    }

    const QString avisoContratacao =
        texto(QStringLiteral("Não houve operação do plano.\r\rSelecione uma opção para a contratação."),
              QStringLiteral("Selecione uma opção para a contratação."));
    // In these cases Prepara fills A and B with the same code (4 gives 2 and 2, 5 gives 3 and 3),
    // so a single product is created.
    const bool autogestaoCombinada =
        c.autogestao() && (c.ContratacaoAnterior == 4 || c.ContratacaoAnterior == 5);
    // Asked only when segmentation is not changing. When both change, the segmentation answer
    // stored in SemOperacao is reused in the branch below.
    if (c.AlteraContratacao && !c.AlteraSegmentacao) {
        c.SemOperacao = false;
        if (!perguntaOperacao(QStringLiteral("Plano em operação?"),
                              QStringLiteral("Plano possui beneficiários?"), resposta))
            return Resultado::Fecha;
        if (resposta == Prompter::ResultNo) {
            // No operation: the single product is also marked as not marketed.
            if (autogestaoCombinada)
                return criaUmProduto(QStringLiteral("Desdobramento Efetuado."), true);
            MyMessageDlg(avisoContratacao, Prompter::Kind::Warning, Prompter::Ok);
            c.SemOperacao = true;
            c.SoContratacao = true;
            abrangenciaAtual();
            escolhe(int(OpcoesContrato::Atributo::Contratacao));
        }
    } else if (c.AlteraContratacao && c.AlteraSegmentacao && c.SemOperacao) {
        MyMessageDlg(avisoContratacao, Prompter::Kind::Warning, Prompter::Ok);
        c.SoContratacao = true;
        abrangenciaAtual();
        escolhe(int(OpcoesContrato::Atributo::Contratacao));
    }

    // With operation, the same single product is created, but without the not-marketed mark.
    if (c.AlteraContratacao && !c.SemOperacao && autogestaoCombinada)
        return criaUmProduto(QStringLiteral("Desdobramento Efetuado"), false);

    if (c.AlteraContratacao && !c.SemOperacao) {
        const int todas = pergunta(QStringLiteral("Operou para todas as Contratações?"),
                                   QStringLiteral("Possui beneficiários em todas as Contratações?"),
                                   Prompter::Yes | Prompter::No | Prompter::Cancel);
        // Yes splits into every contracting, No opens the choice, and Cancel closes with a
        // rollback.
        if (todas == Prompter::ResultYes) {
            MyMessageDlg(Desdobrado, Prompter::Kind::Information, Prompter::Ok);
            c.DesdobraContratacao = Sim;
        } else if (todas == Prompter::ResultNo) {
            informa(QStringLiteral("Não houve operação para todas as Contratações.\r\rSelecione a(s) "
                                   "opção(ões) que está operando."),
                    QStringLiteral("Selecione a(s) opção(ões) que está comercializando."));
            c.SoContratacao = true;
            escolhe(int(OpcoesContrato::Atributo::Contratacao));
            // The choice dialog's cancel sets Cancelado, which closes the window without writing.
            if (c.Cancelado == Sim)
                return Resultado::Fecha;
        } else {
            return Resultado::Fecha;
        }
    }

    if (!c.AlteraAbrangencia) {
        // A cancel in any earlier choice closes here without writing.
        if (c.Cancelado == Sim)
            return Resultado::Fecha;
        // The user confirms before any product is written; No closes with a rollback.
        if (MyMessageDlg(QStringLiteral("Confirma as alterações para o plano?"), Prompter::Kind::Confirmation,
                         Prompter::Yes | Prompter::No) != Prompter::ResultYes)
            return Resultado::Fecha;
        abrangenciaAtual();
        m_produtos.marcaProcessado(nr);
        m_produtos.cria(m_plano, c);
        m_gravar = true;
        return Resultado::MostraProdutos;
    }

    const QString avisoAbrangencia = texto(
        QStringLiteral("Não houve operação do plano.\r\rSelecione uma opção para a Abrangência Geográfica."),
        QStringLiteral("Selecione uma opção para a Abrangência Geográfica."));
    // Only coverage is changing, so the operation question is asked here for the first time.
    if (!c.AlteraSegmentacao && !c.AlteraContratacao) {
        if (!perguntaOperacao(QStringLiteral("Plano operado ?"),
                              QStringLiteral("Plano possui beneficiários?"), resposta))
            return Resultado::Fecha;
        if (resposta == Prompter::ResultNo) {
            MyMessageDlg(avisoAbrangencia, Prompter::Kind::Warning, Prompter::Ok);
            c.SemOperacao = true;
            return defineAbrangencia(false);
        }
    } else if (c.SemOperacao) {
        MyMessageDlg(avisoAbrangencia, Prompter::Kind::Warning, Prompter::Ok);
        return defineAbrangencia(false);
    }
    MyMessageDlg(
        QStringLiteral(
            "Escolha entre as opções oferecidas pelo sistema, a que mais se aproxima da Abrangência "
            "Geográfica comercializada no plano.\r\rCaso tenha comercializado mais de uma Abrangência "
            "Geográfica, escolha apenas uma das opções e registre novo(s) planos(s) para a(s) "
            "restante(s)."),
        Prompter::Kind::Information, Prompter::Ok);
    // With operation, a cancel of the coverage dialog closes the window.
    return defineAbrangencia(true);
}

QString DefinicaoProduto::PerguntaSistemaDesconto()
{
    // Used to wrap the two quoted terms in double quotes.
    const QString q = QStringLiteral("\"");
    return QStringLiteral("Se o plano for classificado como ") + q + QStringLiteral("Sistema de desconto") + q +
           QStringLiteral(", a operadora deverá encaminhar o modelo de instrumento contratual desse produto, "
                          "firmado com o prestador e o contratante, para análise pela KDV. Durante esse "
                          "período, o registro provisório do produto ficará na situação ") +
           q + QStringLiteral("Ativo com comercialização suspensa") + q +
           QStringLiteral(".  \rConfirma a classificação selecionada?") + q;
}

void DefinicaoProduto::Cancela()
{
    m_contexto.cancela();
}

QList<QVariantMap> DefinicaoProduto::Produtos() const
{
    return m_produtos.doPlano(nrRegPlano());
}

bool DefinicaoProduto::DefineQuantidade(int seqPlano, const QVariant &quantidade)
{
    // Reloaded on every call and searched by SEQ_PLANO.
    const QList<QVariantMap> produtos = Produtos();
    const auto produto = std::find_if(produtos.begin(), produtos.end(), [seqPlano](const QVariantMap &p) {
        return valorInteiro(p, "SEQ_PLANO") == seqPlano;
    });
    // The regulator holds a sent product's count as it was sent.
    if (produto == produtos.end() || ProdutosDesdobrados::enviado(*produto))
        return false;
    // The request info checks the value against the number of products; a non-empty text means it
    // is refused.
    const QString erro = m_reqInfo.ErroQtdBeneficiarios(quantidade, int(produtos.size()));
    if (!erro.isEmpty()) {
        MyMessageDlg(erro, Prompter::Kind::Error, Prompter::Ok);
        return false;
    }
    // Only split rows of this registration are changed; SQ_DESDOBRAMENTO > 0 leaves the plan's own
    // row out.
    m_conexao.ExecutaComando(
        QStringLiteral("UPDATE TB_PLANOS SET QT_BENEFICIARIO_INFORMADO_OPER = ? "
                       "WHERE SEQ_PLANO = ? AND NR_REG_PLANO = ? AND SQ_DESDOBRAMENTO > 0"),
        {quantidade, seqPlano, nrRegPlano()});
    return true;
}

bool DefinicaoProduto::PodeFechar() const
{
    const QList<QVariantMap> produtos = Produtos();
    const auto quantidade = [](const QVariantMap &p) {
        return p.value(QStringLiteral("QT_BENEFICIARIO_INFORMADO_OPER"));
    };
    // A single product may have 0 but not null or a negative count; with several, each must be
    // positive. For example, counts 0 and 5 are refused.
    if (produtos.size() == 1) {
        const QVariant unica = quantidade(produtos.first());
        if (unica.isNull() || unica.toInt() < 0) {
            MyMessageDlg(
                QStringLiteral("A Quantidade de Beneficiários deve ser preenchida para o plano resultante do "
                               "desdobramento."),
                Prompter::Kind::Error, Prompter::Ok);
            return false;
        }
    } else if (std::any_of(produtos.begin(), produtos.end(), [&](const QVariantMap &p) {
                   return quantidade(p).isNull() || quantidade(p).toInt() <= 0;
               })) {
        MyMessageDlg(
            QStringLiteral("A Quantidade de Beneficiários deve ser informada para cada plano resultante do "
                           "desdobramento."),
            Prompter::Kind::Error, Prompter::Ok);
        return false;
    }
    return true;
}
