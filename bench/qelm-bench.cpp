// Runs one job of the program on a data folder, through the classes the program itself uses,
// so that scripts/bench.sh can time it beside a plain SQLite baseline of the same size.
//   compact DIR   compacts DIR/Requinfo.mdb as the start-up does
//   check DIR     only the start-up's check of DIR/Requinfo.mdb for damage
//   open DIR      connects to DIR/Requinfo.mdb (which compacts it first) and reads the operator
//   send DIR      opens DIR as the program does and runs the submission window's send run for
//                 every plan the last check found consistent, writing the submission file
//   record DIR    records a transmission protocol on every plan of DIR not sent yet, as the
//                 transmission dialog records it on the plans of its file
//   adaptation-list DIR
//                 opens DIR as the program does and builds the adaptation window's list of plans,
//                 printing its row count
//   maintenance-list DIR
//                 opens DIR as the program does and builds the plan maintenance window's list,
//                 printing its row count
//   plan-info DIR opens DIR as the program does, loads the plan with the most municipality and
//                 network links into the plan-information window's core and confirms it, printing
//                 the plan and its row counts
//   link-network DIR
//                 opens DIR as the program does and links its first 1,000 hospital-care
//                 establishments to its first 100 plans open to a network, as network maintenance
//                 does in one confirmation; prints the links written
//   network-window DIR
//                 opens DIR as the program does and prints the milliseconds the network
//                 maintenance window takes to show its first screen (needs a display, or
//                 QT_QPA_PLATFORM=offscreen)
//   establishment-register DIR
//                 opens DIR as the program does and prints the milliseconds the establishment
//                 register takes to show its first record (offscreen as above)
//   window-check DIR, plan-maintenance-window DIR, plan-info-window DIR, lookup-window DIR,
//   preview-window DIR
//                 the window jobs of TrabalhosJanela (offscreen as above): each prints the
//                 milliseconds its window took to be ready; the preview prints its first page's and
//                 its last page's
//   conciliation-lists DIR
//                 opens DIR as the program does and reads what the note conciliation window's two
//                 pages show first: the plan list with the ties and available notes of its first
//                 plan by name, the note list with the ties and available plans of its first note
//                 by protocol; prints the rows read
//   validate FILE the validation of a submission file as qelm-cli validate runs it without a data
//                 folder, timed inside the process: prints the milliseconds of the validation
//                 alone, without the program's start
//   import-file N FILE CSV
//                 writes an establishment import file of N lines and the CSV of the rows its good
//                 lines become in the demo data, for scripts/bench.sh

#include <algorithm>
#include <cstdio>
#include <memory>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QSqlQuery>
#include <QStringList>
#include <QTabWidget>
#include <QTimer>

#include "AberturaPasta.h"
#include "TrabalhosJanela.h"
#include "data/TDmConexao.h"
#include "data/TOperadora.h"
#include "app/ModulosDados.h"
#include "data/modules/SqlRows.h"
#include "data/modules/TDMReqInfo.h"
#include "data/modules/TDmMunicipio.h"
#include "platform/QelmError.h"
#include "platform/SqliteFileCheck.h"
#include "common/Prompter.h"
#include "plans/ContextoAdequacao.h"
#include "plans/InfoPlano.h"
#include "plans/ListaAdequacao.h"
#include "plans/ManutencaoPlano.h"
#include "network/ManutencaoRede.h"
#include "notes_fees/TDmPlanoNota.h"
#include "network/ui/TfrmCadHosp.h"
#include "network/SelecaoRede.h"
#include "network/ui/TfrmManutencaoRede.h"
#include "data/modules/TDmPlano.h"
#include "bench/generator/ImportFileGenerator.h"
#include "submission/ExecucaoEnvio.h"
#include "submission/ListaEnvio.h"
#include "submission/TransmissaoArquivo.h"
#include "submission/ValidacaoArquivoEnvio.h"

namespace {

int send(const QString &folder)
{
    const std::unique_ptr<ModulosDados> modulos = AbrePasta(folder);
    if (!modulos)
        return 1;
    ListaEnvio lista(*modulos->conexao);
    lista.Carrega();
    lista.MarcaTodos();
    ExecucaoEnvio execucao(*modulos->conexao, modulos->reqInfo->Operadora(), *modulos->plano,
                           *modulos->infoPlano, *modulos->exportacao, lista);
    return execucao.ExecutarCritica(ExecucaoEnvio::Modo::Envio).envios.isEmpty() ? 1 : 0;
}

// Prints a list's row count; an empty list means the job did not do its work.
int rowCount(qsizetype linhas)
{
    std::printf("%lld\n", static_cast<long long>(linhas));
    return linhas == 0 ? 1 : 0;
}

int adaptationList(const QString &folder)
{
    const std::unique_ptr<ModulosDados> modulos = AbrePasta(folder);
    if (!modulos)
        return 1;
    ContextoAdequacao contexto;
    ListaAdequacao lista(*modulos->conexao, *modulos->reqInfo, *modulos->plano, contexto);
    lista.Abre();
    return rowCount(lista.Planos().size());
}

// The row that sorts first on campo, as a list sorted by a click on that column's title starts.
QVariantMap primeiraPor(const QList<QVariantMap> &linhas, const QString &campo)
{
    const auto menor = std::min_element(linhas.begin(), linhas.end(), [&](const QVariantMap &a, const QVariantMap &b) {
        return a.value(campo).toString().localeAwareCompare(b.value(campo).toString()) < 0;
    });
    return menor == linhas.end() ? QVariantMap() : *menor;
}

int conciliationLists(const QString &folder)
{
    const std::unique_ptr<ModulosDados> modulos = AbrePasta(folder);
    if (!modulos)
        return 1;
    TDmPlanoNota &planoNota = *modulos->planoNota;
    const QList<QVariantMap> planos = modulos->plano->AbrePlanos(TDmPlano::Variante::ConciliacaoTaxa, false);
    qsizetype linhas = planos.size();
    const QVariantMap plano = primeiraPor(planos, QStringLiteral("NM_PLANO"));
    if (!plano.isEmpty()) {
        linhas += planoNota.AbrePlanoNotaPorPlano(TDmPlanoNota::ChavePlano::de(plano)).size();
        linhas += planoNota
                      .NotasDisponiveis(plano.value(QStringLiteral("NR_REG_PLANO")).toString(),
                                        plano.value(QStringLiteral("SQ_DESDOBRAMENTO")).toInt())
                      .size();
    }
    const QList<QVariantMap> notas = planoNota.cdsNotas();
    linhas += notas.size();
    const QVariantMap nota = primeiraPor(notas, QStringLiteral("NR_PROTOCOLO"));
    if (!nota.isEmpty()) {
        const int cdNota = nota.value(QStringLiteral("CD_NOTA")).toInt();
        linhas += planoNota.AbrePlanoNotaPorNota(nota.value(QStringLiteral("CD_OPER")).toString(), cdNota).size();
        linhas += planoNota.PlanosDisponiveis(nota.value(QStringLiteral("NR_REG_PLANO_NTA")).toString(), cdNota).size();
    }
    return rowCount(linhas);
}

int maintenanceList(const QString &folder)
{
    const std::unique_ptr<ModulosDados> modulos = AbrePasta(folder);
    if (!modulos)
        return 1;
    return rowCount(ManutencaoPlano(*modulos->conexao, *modulos->reqInfo).Planos().size());
}

// Confirms every question and message without showing it, as a user pressing Yes or OK would.
class YesPrompter : public Prompter {
public:
    Button message(const QString &, Kind, int buttons, const QString &, const QString &) override
    {
        return (buttons & Yes) ? Yes : Ok;
    }
    std::optional<QString> askText(const QString &, const QString &, const QString &) override { return {}; }
    QString chooseFileToSave(const QString &, const QString &, const QString &, const QString &) override
    {
        return {};
    }
    QString chooseFileToOpen(const QString &, const QString &, const QString &) override { return {}; }
};

int planInfo(const QString &folder)
{
    const std::unique_ptr<ModulosDados> modulos = AbrePasta(folder);
    if (!modulos)
        return 1;
    const QVariant seqPlano = MaiorPlano(*modulos);
    if (seqPlano.isNull())
        return 1;
    YesPrompter prompter;
    Prompter::install(&prompter);
    InfoPlano info(*modulos->conexao, *modulos->reqInfo, *modulos->infoPlano);
    info.Carrega(seqPlano.toInt());
    const qsizetype rede = info.Rede().size();
    const InfoPlano::Resultado resultado = info.Confirma();
    Prompter::install(nullptr);
    const PlanoEmEdicao &plano = info.Plano();
    std::printf("plano %d (%s): %lld UFs, %lld municípios, %lld tipos de cobertura, %lld serviços, "
                "%lld vínculos de rede\n",
                plano.chave.SEQ_PLANO, qPrintable(plano.chave.NR_REG_PLANO), static_cast<long long>(plano.ufs.size()),
                static_cast<long long>(plano.municipios.size()), static_cast<long long>(plano.coberturas.size()),
                static_cast<long long>(plano.servicos.size()), static_cast<long long>(rede));
    return resultado == InfoPlano::Resultado::Gravado ? 0 : 1;
}

int record(const QString &folder)
{
    TDmConexao conexao(folder);
    if (!conexao.ConectaBase())
        return 1;
    QList<TEnvio> envios;
    QSqlQuery &planos = conexao.AbreConsulta(QStringLiteral(
        "SELECT SEQ_PLANO, NR_REG_PLANO, CD_STATUS_ENVIO, SQ_DESDOBRAMENTO FROM TB_PLANOS WHERE CD_STATUS_ENVIO <> 1"));
    while (planos.next())
        envios.append({planos.value(0).toInt(), QString(), QStringLiteral("x.QEL"), planos.value(1).toString(),
                       planos.value(2), planos.value(3).toInt()});
    planos.finish();
    TransmissaoArquivo::GravaProtocolo(conexao, QStringLiteral("123455"), envios, QStringLiteral("20261213000001"),
                                       QDateTime(QDate(2026, 12, 13), QTime(10, 0)), QStringLiteral("Qelm-x.xml"));
    return envios.isEmpty() ? 1 : 0;
}

// The establishments and plans the link-network job links; scripts/bench.sh links the same
// pairs through sqlite3.
const QString PrimeirosEstabelecimentos =
    QStringLiteral("SELECT ID_ESTB_SAUD, CD_CNPJ_ESTB_SAUD, RAZAO_SOCIAL_ESTB_SAUD, CD_CNES, LG_URGENCIA_EMERGENCIA "
                   "FROM TB_ESTAB_SAUDE WHERE CD_CLASSIF_ESTAB_SAUDE = 1 ORDER BY ID_ESTB_SAUD LIMIT 1000");

int linkNetwork(const QString &folder)
{
    const std::unique_ptr<ModulosDados> modulos = AbrePasta(folder);
    if (!modulos)
        return 1;
    ManutencaoRede rede(modulos->servicos(), *modulos->hospital);
    QList<QVariantMap> planos;
    for (const QVariantMap &plano : rede.Planos()) {
        if (plano.value(QStringLiteral("CD_STATUS_ENVIO")).toInt() != 1 && planos.size() < 100)
            planos << plano;
    }
    SelecaoRede selecao;
    selecao.AdicionaHospitais(SqlRows::read(modulos->conexao->ADOConnection(), PrimeirosEstabelecimentos), false);
    selecao.AdicionaProdutos(planos, SelecaoRede::Origem::VariosMarcados);
    YesPrompter prompter;
    Prompter::install(&prompter);
    const int criados = rede.CriaVinculos(selecao);
    Prompter::install(nullptr);
    return rowCount(criados);
}

int networkWindow(const QString &folder)
{
    const std::unique_ptr<ModulosDados> modulos = AbrePasta(folder);
    if (!modulos)
        return 1;
    YesPrompter prompter;
    Prompter::install(&prompter);
    QElapsedTimer relogio;
    relogio.start();
    TfrmManutencaoRede janela(modulos->servicos(), *modulos->hospital, {});
    janela.show();
    // The window runs its opening steps from the event loop once shown; then it paints.
    while (!janela.paginas()->isEnabled() && relogio.elapsed() < 60000)
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    std::printf("%lld\n", static_cast<long long>(relogio.elapsed()));
    Prompter::install(nullptr);
    return janela.paginas()->isEnabled() ? 0 : 1;
}

int establishmentRegister(const QString &folder)
{
    const std::unique_ptr<ModulosDados> modulos = AbrePasta(folder);
    if (!modulos)
        return 1;
    QElapsedTimer relogio;
    relogio.start();
    TfrmCadHosp janela(modulos->servicos(), *modulos->hospital, *modulos->municipio, {});
    bool mostrou = false;
    QTimer::singleShot(0, &janela, [&] {
        QCoreApplication::processEvents(); // the first paint
        std::printf("%lld\n", static_cast<long long>(relogio.elapsed()));
        mostrou = janela.IdAtual().has_value();
        janela.reject();
    });
    janela.AbreCadastro(false);
    return mostrou ? 0 : 1;
}

int validate(const QString &arquivo)
{
    QElapsedTimer relogio;
    relogio.start();
    const ValidacaoArquivoEnvio::Resultado resultado = ValidacaoArquivoEnvio::Valida(arquivo);
    std::printf("%.3f\n", double(relogio.nsecsElapsed()) / 1e6);
    return resultado.valido() ? 0 : 1;
}

using Trabalho = int (*)(const QString &);

const QHash<QString, Trabalho> &trabalhosJanela()
{
    static const QHash<QString, Trabalho> trabalhos{
        {QStringLiteral("window-check"), &TrabalhosJanela::PrimeiraCritica},
        {QStringLiteral("plan-maintenance-window"), &TrabalhosJanela::ManutencaoPlano},
        {QStringLiteral("plan-info-window"), &TrabalhosJanela::InfoPlano},
        {QStringLiteral("lookup-window"), &TrabalhosJanela::Consulta},
        {QStringLiteral("preview-window"), &TrabalhosJanela::Previa},
        {QStringLiteral("network-window"), &networkWindow},
        {QStringLiteral("establishment-register"), &establishmentRegister},
    };
    return trabalhos;
}

int run(const QString &job, const QString &folder)
{
    if (const Trabalho trabalho = trabalhosJanela().value(job))
        return trabalho(folder);
    if (job == QLatin1String("link-network"))
        return linkNetwork(folder);
    if (job == QLatin1String("record"))
        return record(folder);
    if (job == QLatin1String("send"))
        return send(folder);
    if (job == QLatin1String("adaptation-list"))
        return adaptationList(folder);
    if (job == QLatin1String("maintenance-list"))
        return maintenanceList(folder);
    if (job == QLatin1String("conciliation-lists"))
        return conciliationLists(folder);
    if (job == QLatin1String("plan-info"))
        return planInfo(folder);
    if (job == QLatin1String("validate"))
        return validate(folder);
    TDmConexao conexao(folder);
    if (job == QLatin1String("check"))
        return SqliteFileCheck::check(conexao.caminhoArquivoDados()).sound ? 0 : 1;
    if (job == QLatin1String("compact"))
        return conexao.CompactaBase(conexao.caminhoArquivoDados()) ? 0 : 1;
    if (!conexao.ConectaBase())
        return 1;
    TOperadora operadora;
    operadora.PreencheDaBase(conexao.ADOConnection());
    return operadora.CodigoOperadora().isEmpty() ? 1 : 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Only the window jobs need widgets.
    const bool janela = argc > 1 && trabalhosJanela().contains(QString::fromLocal8Bit(argv[1]));
    const std::unique_ptr<QCoreApplication> app = janela
                                                      ? std::make_unique<QApplication>(argc, argv)
                                                      : std::make_unique<QCoreApplication>(argc, argv);
    const QStringList arguments = app->arguments().mid(1);
    if (arguments.size() == 4 && arguments.first() == QLatin1String("import-file")) {
        // The demo's establishments end at id 30.
        ImportFileGenerator::write(arguments.at(2), arguments.at(3), arguments.at(1).toInt(), 31);
        return 0;
    }
    if (arguments.size() != 2 ||
        !(QStringList{"check", "compact", "open", "send", "record", "adaptation-list", "maintenance-list",
                      "plan-info", "link-network", "conciliation-lists", "validate"}
              .contains(arguments.first()) ||
          janela)) {
        std::fputs("uso: qelm-bench validate ARQUIVO.QEL | qelm-bench check|compact|open|send|record|adaptation-list|maintenance-list|plan-info|"
                   "link-network|network-window|establishment-register|conciliation-lists|window-check|"
                   "plan-maintenance-window|plan-info-window|lookup-window|preview-window PASTA\n",
                   stderr);
        return 2;
    }
    try {
        return run(arguments.at(0), arguments.at(1));
    } catch (const QelmError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.text()));
        return 1;
    }
}
