/*
 * Runs the coverage step of product definition without its widgets. Seleciona records one of the
 * five fixed options and writes its slot text into the shared context. Confirma then requires a
 * selection, asks for confirmation and, on Yes, marks the plan processed and creates its split
 * products. A write failure is stored rather than thrown, so the dialog can close first and the
 * caller then calls RelancaFalha. Cancela leaves the context as a cancel does.
 */
#include "DefineAbrangencia.h"

#include "common/MyMessageDlg.h"
#include "plans/ContextoAdequacao.h"
#include "plans/ProdutosDesdobrados.h"

const std::array<DefineAbrangencia::Opcao, 5> &DefineAbrangencia::opcoes()
{
    // Built once on first use. Each slot text begins with the option's code digit, which is what
    // the context's code readers take back out.
    static const std::array<Opcao, 5> lista{{
        {1, QStringLiteral("Nacional"), QStringLiteral("A abrangência do produto é Nacional."),
         QStringLiteral("1 Nacional")},
        {2, QStringLiteral("Regional A - Grupo de Estados"),
         QStringLiteral("A  Abrangência é limitada ao grupo de estados. "),
         QStringLiteral("2 Regional A - Grupo de Estados")},
        {3, QStringLiteral("Estadual"), QStringLiteral("A Abrangência do produto é Estadual."),
         QStringLiteral("3 Estadual")},
        {4, QStringLiteral("Regional B- Grupo de Municípios"),
         QStringLiteral("A Abrangência do produto é limitada ao grupo de Municípios."),
         QStringLiteral("4 Regional B - Grupo de Municipios")},
        {5, QStringLiteral("Municipal"), QStringLiteral("A Abrangência do produto é Municipal."),
         QStringLiteral("5 Municipal")},
    }};
    return lista;
}

DefineAbrangencia::DefineAbrangencia(ContextoAdequacao &contexto, ProdutosDesdobrados &produtos,
                                     const QVariantMap &plano)
    : m_contexto(contexto), m_produtos(produtos), m_plano(plano)
{
}

void DefineAbrangencia::Seleciona(int codigo)
{
    // An unknown code changes nothing and keeps the previous selection and slot text.
    for (const Opcao &opcao : opcoes()) {
        if (opcao.codigo == codigo) {
            m_selecionada = codigo;
            m_contexto.OpcaoAbrangencia = opcao.texto;
        }
    }
}

DefineAbrangencia::Resultado DefineAbrangencia::Confirma()
{
    // 0 is the initial value, so nothing has been chosen yet.
    if (m_selecionada == 0) {
        MyMessageDlg(QStringLiteral("Escolha uma das opções disponíveis"), Prompter::Kind::Information,
                     Prompter::Ok);
        return Resultado::SemEscolha;
    }
    const int resposta =
        MyMessageDlg(QStringLiteral("Confirma as alterações para o plano?"), Prompter::Kind::Confirmation,
                     Prompter::Yes | Prompter::No | Prompter::Cancel);
    // Both No and Cancel end here without writing anything.
    if (resposta != Prompter::ResultYes)
        return Resultado::NaoConfirmado;
    // A window's event handler would otherwise swallow the failure and leave the dialog open.
    try {
        // Both writes run inside the caller's open transaction; if creation fails, the processed
        // mark is rolled back with it.
        m_produtos.marcaProcessado(m_plano.value(QStringLiteral("NR_REG_PLANO")).toString());
        m_produtos.cria(m_plano, m_contexto);
    } catch (...) {
        // m_criouProdutos stays false, so the caller does not treat a failed step as a created
        // one.
        m_falha = std::current_exception();
        return Resultado::Falhou;
    }
    m_criouProdutos = true;
    return Resultado::Confirmado;
}

void DefineAbrangencia::RelancaFalha() const
{
    // Does nothing when Confirma did not fail.
    if (m_falha)
        std::rethrow_exception(m_falha);
}

void DefineAbrangencia::Cancela()
{
    m_contexto.cancela();
}
