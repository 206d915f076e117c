/*
 * Builds the main menu's table once and keeps it for the run. Each row comes from entrada, which
 * takes a menu caption, an optional submenu caption, the action's object name, a caption, a state
 * and an optional hint. monta lists every row in order, then sets two flags by matching text.
 * entradas returns a const reference to the one static list.
 */
#include "MenuPrincipal.h"

namespace {

using Estado = MenuPrincipal::Estado;

// The menu and submenu captions are shared by many rows, and a row belongs to a menu or submenu by
// holding the same text. The taxas caption is also compared in monta. An & marks the letter Qt
// uses as the keyboard mnemonic.
const QString arquivo = QStringLiteral("&Arquivo");
const QString cadastro = QStringLiteral("&Cadastro");
const QString manutencao = QStringLiteral("&Manutenção");
const QString consultas = QStringLiteral("C&onsultas");
const QString relatorios = QStringLiteral("&Relatórios");
const QString estabelecimentos = QStringLiteral("&Estabelecimentos de Saúde");
const QString planos = QStringLiteral("&Planos");
const QString taxas = QStringLiteral("&Taxas");

// The braces follow Entrada's field order (menu, submenu, nome, caption, hint, estado), so hint
// comes before estado here even though it is the last parameter. Both flags keep their default of
// false.
MenuPrincipal::Entrada entrada(const QString &menu, const QString &submenu, const char *nome,
                               const QString &caption, Estado estado, const QString &hint = {})
{
    return {menu, submenu, QLatin1String(nome), caption, hint, estado};
}

QList<MenuPrincipal::Entrada> monta()
{
    // Rows marked Oculta stay in the table with their names and captions. Only estado sets them
    // apart from the rows in use.
    QList<MenuPrincipal::Entrada> lista{
        entrada(arquivo, {}, "actImportarHospitais", QStringLiteral("Importar Estabelecimentos de Saúde"),
                Estado::Ativa),
        entrada(arquivo, {}, "mnuImportarEstabSaudeVtd",
                QStringLiteral("Importar Estabelecimentos de Saúde do Sistema VTD"), Estado::Ativa),
        entrada(arquivo, {}, "mnuImportarClausulaVtd",
                QStringLiteral("Importar os Dispositivos Contratuais do Sistema VTD"), Estado::Oculta),
        entrada(arquivo, {}, "actGerarArqKDV", QStringLiteral("Enviar dados para KDV"), Estado::Ativa),
        entrada(arquivo, {}, "actDispositivosPublicados", QStringLiteral("Dispositivos Publicados"),
                Estado::Oculta),
        entrada(arquivo, {}, "actAtualizaBase", QStringLiteral("Atualização de Base"), Estado::Ativa),
        entrada(arquivo, {}, "actSair", QStringLiteral("Sair"), Estado::Ativa),
        entrada(cadastro, {}, "actCadHospital", QStringLiteral("Cadastro de Estabelecimentos de Saúde"),
                Estado::Ativa),
        entrada(cadastro, {}, "actCadastroNotaTecnica", QStringLiteral("Cadastro Nota Técnica"),
                Estado::Ativa,
                QStringLiteral("Manutenção de dados das Notas Técnicas cadastradas pela operadora")),
        entrada(cadastro, {}, "actCadastroTaxa", QStringLiteral("Cadastro de Taxas"), Estado::Ativa,
                QStringLiteral("Manutenção de dados de taxas cadastradas pela operadora")),
        entrada(cadastro, {}, "actCadastroClausula", QStringLiteral("Cadastro de Dispositivos Contratuais"),
                Estado::Ativa),
        entrada(cadastro, {}, "mnuLiberarRetificacao", QStringLiteral("Liberar Planos para Retificação"),
                Estado::Ativa),
        entrada(manutencao, {}, "actCadTipoContrat",
                QStringLiteral("Manutenção do Tipo de Contratualização de Estabelecimento de Saúde"),
                Estado::Oculta),
        entrada(manutencao, {}, "actMenutencaoRede", QStringLiteral("Manutenção de Rede"), Estado::Ativa),
        entrada(manutencao, {}, "actAdequacaoPlano", QStringLiteral("Adequação de Plano"), Estado::Ativa),
        entrada(manutencao, {}, "actManutencaoPlanos", QStringLiteral("Manutenção de Plano"),
                Estado::Ativa),
        entrada(manutencao, {}, "actConciliarNotaTecnica", QStringLiteral("Conciliar Nota Técnica"),
                Estado::Ativa, QStringLiteral("Conciliar Nota Técnica")),
        entrada(consultas, {}, "actConsTransfCancel", QStringLiteral("Planos transferidos e cancelados"),
                Estado::Ativa, QStringLiteral("Consulta de planos transferidos e/ou cancelados")),
        entrada(consultas, {}, "actConsDemostrativoPagamento",
                QStringLiteral("Demonstrativo de Pagamentos Efetuados"), Estado::Ativa),
        entrada(relatorios, estabelecimentos, "actRelacaoEstabSaude",
                QStringLiteral("Relação de estabelecimentos de saúde"), Estado::Ativa),
        entrada(relatorios, estabelecimentos, "actRelEstabSaudeSemTpContr",
                QStringLiteral("Estabelecimentos de saúde sem tipo de contratualização"), Estado::Oculta),
        entrada(relatorios, estabelecimentos, "actRelEstabComPlanos",
                QStringLiteral("Relação de Estabelecimentos de Saúde e seus Planos"), Estado::Ativa),
        entrada(relatorios, planos, "actRelPlanosSemVincEmpreg",
                QStringLiteral("Planos coletivos com vínculo empregatício indefinido"), Estado::Ativa),
        entrada(relatorios, planos, "actRelPlanosSemVinculoEstabSaude",
                QStringLiteral("Planos sem vínculo com estabelecimento de saúde"), Estado::Ativa),
        entrada(relatorios, planos, "actRelPlanoNaoAdequado", QStringLiteral("Planos não adequados"),
                Estado::Ativa),
        entrada(relatorios, planos, "actPlanosSistemaDesconto",
                QStringLiteral("Relação de planos identificados como sistema de desconto"), Estado::Ativa),
        entrada(relatorios, planos, "actPlanosNaoIdentificados",
                QStringLiteral("Relação de Planos não consistentes"), Estado::Ativa),
        entrada(relatorios, planos, "actRelPlanosComEstab",
                QStringLiteral("Relação de Planos e seus Estabelecimentos de Saúde"), Estado::Ativa),
        entrada(relatorios, planos, "actRelPlanosExportados",
                QStringLiteral("Relação de Planos enviados para KDV"), Estado::Ativa),
        entrada(relatorios, planos, "actRelPlanosNaoExportados",
                QStringLiteral("Relação de Planos não enviados para KDV"), Estado::Ativa),
        entrada(relatorios, {}, "actRelTaxasSemBenef", QStringLiteral("Relação de Taxas"), Estado::Ativa),
        entrada(relatorios, {}, "actRelConciliaNota", QStringLiteral("Conciliação de Nota Técnica"),
                Estado::Ativa),
        entrada(relatorios, taxas, "actRelConciliaTaxa", QStringLiteral("Conciliação de Taxa"),
                Estado::Oculta),
        entrada(relatorios, {}, "actRelDispContratuais", QStringLiteral("Relação de Dispositivos"),
                Estado::Ativa),
        entrada({}, {}, "actSobre", QStringLiteral("&Sobre"), Estado::Ativa),
    };
    // The flags are set after the list is built. The row whose nome is actSair gets a separator
    // before it. Every row whose submenu equals taxas is marked as sitting in a hidden submenu;
    // here that is only actRelConciliaTaxa. Renaming either text drops its flag without any error.
    for (auto &item : lista) {
        if (item.nome == QLatin1String("actSair"))
            item.separadorAntes = true;
        if (item.submenu == taxas)
            item.submenuOculto = true;
    }
    return lista;
}

} // namespace

// monta runs only on the first call, and C++ makes that initialisation thread-safe. Every later
// call returns a reference to the same list, which lasts until the program ends.
const QList<MenuPrincipal::Entrada> &MenuPrincipal::entradas()
{
    static const QList<Entrada> lista = monta();
    return lista;
}
