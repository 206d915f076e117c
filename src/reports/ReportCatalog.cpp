/*
 * Lists every report the command line can produce, with its title and the options it accepts, and
 * turns a report name and parsed options into a PreparedReport. prepare finds the entry without
 * regard to case and rejects any option the entry does not declare. It then builds the matching
 * report with data modules taken from ReportServices, applies the option values through the
 * report's setters and returns its prepara result. The small helpers check option values and throw
 * QelmError with a message naming the option, so a bad value stops everything before any report is
 * prepared.
 */
#include "ReportCatalog.h"

#include <algorithm>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "TfrmRelConsiste.h"
#include "TqrpConferenciaPlanos.h"
#include "TqrpDispContratuais.h"
#include "TqrpErrosImportacao.h"
#include "TqrpEstabSaude.h"
#include "TqrpEstabSaudePlanos.h"
#include "TqrpHospSemTipoContrat.h"
#include "TqrpNotasPlano.h"
#include "TqrpPlanoColetSemVincEmpreg.h"
#include "TqrpPlanoEstabSaude.h"
#include "TqrpPlanoTaxa.h"
#include "TqrpPlanos.h"
#include "TqrpPlanosExportados.h"
#include "TqrpPlanosNota.h"
#include "TqrpPlanosNaoAdequados.h"
#include "TqrpPlanosNaoIdentificados.h"
#include "TqrpPlanosSemEstabSaude.h"
#include "TqrpPlanosSistemaDesconto.h"
#include "TqrpTaxaPlano.h"
#include "TqrpTaxasSemBenef.h"
#include "data/modules/TDMReqInfo.h"
#include "data/modules/TDmPlano.h"
#include "platform/QelmError.h"

namespace {

using Option = ReportCatalog::Option;

// Both error-list reports read their rows from a JSON file named by --errors; only the sample
// format shown in the description differs.
Option errorsOption(const QString &description)
{
    return {QStringLiteral("errors"), QStringLiteral("ARQUIVO.json"), description};
}

// The order here is the order entries() gives to callers that list reports. Each name must match a
// comparison in prepare letter for letter, because prepare dispatches on the entry's own name. An
// empty option list means any option given to that report is rejected.
QList<ReportCatalog::Entry> buildEntries()
{
    return {
        {QStringLiteral("TqrpPlanosNaoAdequados"), QStringLiteral("Relação de planos não adequados"), {}},
        {QStringLiteral("TqrpConferenciaPlanos"), QStringLiteral("Relatório de Conferência de Planos"), {}},
        {QStringLiteral("TqrpPlanosSemEstabSaude"),
         QStringLiteral("Relação de planos sem vínculo com estabelecimento de saúde"), {}},
        {QStringLiteral("TqrpPlanosSistemaDesconto"),
         QStringLiteral("Relação de planos identificados como sistema de desconto"), {}},
        {QStringLiteral("TqrpPlanosNaoIdentificados"), QStringLiteral("Relação de Planos não Consistentes"), {}},
        {QStringLiteral("TqrpPlanoColetSemVincEmpreg"),
         QStringLiteral("Relação de Planos Coletivos com Vínculo Empregatício Indefinido"), {}},
        {QStringLiteral("TqrpHospSemTipoContrat"),
         QStringLiteral("Relação de Estabelecimentos de Saúde sem Tipo de Contratualização Definida"), {}},
        {QStringLiteral("TqrpPlanosExportados"),
         QStringLiteral("Relação de Planos enviados (ou não enviados) para KDV"),
         {{QStringLiteral("not-sent"), {}, QStringLiteral("os planos ainda não enviados")},
          {QStringLiteral("plans"), QStringLiteral("SEQ,SEQ,..."), QStringLiteral("somente estes planos (SEQ_PLANO)")}}},
        {QStringLiteral("TqrpEstabSaude"), QStringLiteral("Relação de Estabelecimentos de Saúde"),
         {{QStringLiteral("order"), QStringLiteral("cnpj|razao"), QStringLiteral("ordem (padrão: razao)")},
          {QStringLiteral("unclassified"), {}, QStringLiteral("somente estabelecimentos não classificados")}}},
        {QStringLiteral("TqrpTaxasSemBenef"), QStringLiteral("Relação de taxas"),
         {{QStringLiteral("order"), QStringLiteral("data|documento"), QStringLiteral("ordem (padrão: data)")},
          {QStringLiteral("without-beneficiaries"), {},
           QStringLiteral("somente taxas sem quantidade de beneficiários informada")}}},
        {QStringLiteral("TqrpEstabSaudePlanos"),
         QStringLiteral("Relação de Planos Vinculados aos Estabelecimentos de Saúde"), {}},
        {QStringLiteral("TqrpPlanoEstabSaude"),
         QStringLiteral("Relação de Estabelecimentos de Saúde Vinculados por Plano"), {}},
        {QStringLiteral("TqrpDispContratuais"), QStringLiteral("Relação de Dispositivos Contratuais"),
         {{QStringLiteral("kind"), QStringLiteral("N"), QStringLiteral("somente este tema (padrão: TODOS)")},
          {QStringLiteral("order"), QStringLiteral("code|text"),
           QStringLiteral("por Código da Identificação ou Identificação do Texto (padrão: code)")}}},
        {QStringLiteral("TqrpNotasPlano"), QStringLiteral("Relação de Notas Técnicas por Plano"), {}},
        {QStringLiteral("TqrpPlanosNota"), QStringLiteral("Relação de Planos por Nota Técnica"), {}},
        {QStringLiteral("TqrpTaxaPlano"), QStringLiteral("Relação de Pagamentos por Plano"), {}},
        {QStringLiteral("TqrpPlanoTaxa"), QStringLiteral("Relação de Planos por Pagamento"), {}},
        {QStringLiteral("TqrpPlanos"), QStringLiteral("Relatório de Planos"),
         {{QStringLiteral("plans"), QStringLiteral("SEQ,SEQ,..."), QStringLiteral("os planos (SEQ_PLANO); padrão: todos")},
          {QStringLiteral("sections"), QStringLiteral("geral,livre,juridico,notas,area,servicos,rede"),
           QStringLiteral("as seções impressas (padrão: todas; vazio: modo lista)")}}},
        {QStringLiteral("TqrpErrosImportacao"), QStringLiteral("Lista de erros (título dado pela lista)"),
         {errorsOption(QStringLiteral("{\"titulo\": \"...\", \"erros\": [{\"NUMERO\": 1, \"MENSAGEM\": \"...\"}]}"))}},
        {QStringLiteral("TfrmRelConsiste"), QStringLiteral("Relatório de erros (importação, envio ou genérico)"),
         {{QStringLiteral("mode"), QStringLiteral("0|1|2"), QStringLiteral("0 importação, 1 envio, 2 genérico")},
          errorsOption(QStringLiteral("[{\"Sequencia\": 1, \"NomeCampo\": \"...\", \"NomeErro\": \"...\", "
                                      "\"linhaArquivo\": 1}]"))}},
    };
}

// The root is not checked. Callers take object() or array(), and a root of the other kind gives
// them an empty object or array.
QJsonDocument readJson(const QMap<QString, QString> &options)
{
    const QString path = options.value(QStringLiteral("errors"));
    // A missing --errors and one given with an empty value both end here, because value() of a
    // missing key is an empty string.
    if (path.isEmpty())
        throw QelmError(QStringLiteral("Informe a lista de erros com --errors ARQUIVO.json."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw QelmError(QStringLiteral("Não foi possível abrir o arquivo %1.").arg(path));
    QJsonParseError error;
    // A file that opens but does not hold valid JSON fails here with the parser's own message.
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
        throw QelmError(QStringLiteral("O arquivo %1 não é um JSON válido: %2").arg(path, error.errorString()));
    return document;
}

// Each array element becomes one row map. An element that is not an object gives an empty map,
// because toObject returns an empty object for it.
QList<QVariantMap> errorRows(const QJsonArray &array)
{
    QList<QVariantMap> rows;
    for (const auto &value : array)
        rows.append(value.toObject().toVariantMap());
    return rows;
}

// The fallback is used only when the option is absent. An option that is given but not an integer,
// such as "--mode x", throws instead of falling back.
int integerOption(const QMap<QString, QString> &options, const QString &name, int fallback)
{
    if (!options.contains(name))
        return fallback;
    bool ok = false;
    const int value = options.value(name).toInt(&ok);
    if (!ok)
        throw QelmError(QStringLiteral("Valor inválido para --%1: %2").arg(name, options.value(name)));
    return value;
}

// Empty parts are skipped and each part is trimmed, so "3, 7,,9" gives [3, 7, 9] and empty text
// gives an empty list. Any part that is not an integer throws, quoting the whole text.
QList<int> integerList(const QString &text, const QString &name)
{
    QList<int> values;
    for (const auto &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        values.append(part.trimmed().toInt(&ok));
        if (!ok)
            throw QelmError(QStringLiteral("Valor inválido para --%1: %2").arg(name, text));
    }
    return values;
}

QString choice(const QMap<QString, QString> &options, const QString &name, const QStringList &allowed)
{
    // An absent option takes the first allowed value, so each caller's list order sets the
    // default: {"razao", "cnpj"} makes razao the default. Any value outside the list throws and
    // lists the allowed ones.
    const QString value = options.value(name, allowed.first());
    if (!allowed.contains(value))
        throw QelmError(QStringLiteral("Valor inválido para --%1: %2 (use %3)").arg(name, value, allowed.join(QLatin1Char('|'))));
    return value;
}

// Without --sections the report gets a default-constructed Secoes. With --sections given but
// empty, every flag is false.
TqrpPlanos::Secoes sections(const QMap<QString, QString> &options)
{
    if (!options.contains(QStringLiteral("sections")))
        return {};
    static const QStringList known{QStringLiteral("geral"), QStringLiteral("livre"), QStringLiteral("juridico"),
                                   QStringLiteral("notas"), QStringLiteral("area"), QStringLiteral("servicos"),
                                   QStringLiteral("rede")};
    const QStringList chosen = options.value(QStringLiteral("sections")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const auto &name : chosen) {
        // Any unknown name throws and lists the known ones.
        if (!known.contains(name.trimmed()))
            throw QelmError(QStringLiteral("Seção desconhecida em --sections: %1 (use %2)").arg(name, known.join(QLatin1Char(','))));
    }
    // The seven flags are passed in the same order as the known list.
    const auto on = [&](const char *name) { return chosen.contains(QLatin1String(name)); };
    return {on("geral"), on("livre"), on("juridico"), on("notas"), on("area"), on("servicos"), on("rede")};
}

// The plans named by SEQ_PLANO, or every plan of the operator.
QList<TdmInfoPlano::Plano> plans(const QMap<QString, QString> &options, ReportServices &services)
{
    // Reads every plan of the operator and keeps those whose SEQ_PLANO was asked for; with no
    // --plans every plan is kept. A requested number that matches no plan is silently absent, and
    // a number repeated in --plans does not repeat its plan, because the loop runs over the plan
    // rows.
    const QList<int> wanted = integerList(options.value(QStringLiteral("plans")), QStringLiteral("plans"));
    QList<TdmInfoPlano::Plano> chosen;
    for (const auto &row : services.plano.AbrePlanos(TDmPlano::Variante::Todos, false)) {
        const int seq = row.value(QStringLiteral("SEQ_PLANO")).toInt();
        if (wanted.isEmpty() || wanted.contains(seq))
            chosen.append({row.value(QStringLiteral("CD_OPER")).toString(), seq,
                           row.value(QStringLiteral("NR_REG_PLANO")).toString()});
    }
    return chosen;
}

} // namespace

// The list is built once, on the first call, and returned by reference, so pointers handed out by
// entry() stay valid for the rest of the run.
const QList<ReportCatalog::Entry> &ReportCatalog::entries()
{
    static const QList<Entry> all = buildEntries();
    return all;
}

const ReportCatalog::Entry *ReportCatalog::entry(const QString &name)
{
    for (const auto &e : entries()) {
        // The match ignores case, so "tqrpplanos" finds TqrpPlanos. prepare then dispatches on the
        // catalogue's own spelling.
        if (e.name.compare(name, Qt::CaseInsensitive) == 0)
            return &e;
    }
    return nullptr;
}

// The checks run in order: the report name, then every option name, then each option's value
// inside the report's branch. The reports are tried in catalogue order, and the last case is
// reached only by TfrmRelConsiste.
PreparedReport ReportCatalog::prepare(const QString &name, const QMap<QString, QString> &options, ReportServices &services)
{
    const Entry *found = entry(name);
    if (!found)
        throw QelmError(QStringLiteral("Relatório desconhecido: %1").arg(name));
    // Every option given must be declared by the entry; for example, --order on TqrpPlanos throws
    // here before any report is built.
    for (auto it = options.begin(); it != options.end(); ++it) {
        const bool known = std::any_of(found->options.begin(), found->options.end(),
                                       [&](const Option &option) { return option.name == it.key(); });
        if (!known)
            throw QelmError(QStringLiteral("O relatório %1 não aceita a opção --%2.").arg(found->name, it.key()));
    }
    // Most reports take the operator; the plan and establishment link reports, TqrpDispContratuais
    // and TqrpPlanos take data modules from services instead.
    const TOperadora &operadora = services.reqInfo.Operadora();
    const QString &report = found->name;
    if (report == QLatin1String("TqrpPlanosNaoAdequados"))
        return TqrpPlanosNaoAdequados(services.plano, operadora).prepara();
    if (report == QLatin1String("TqrpConferenciaPlanos"))
        return TqrpConferenciaPlanos(services.conexao, operadora).prepara();
    if (report == QLatin1String("TqrpPlanosSemEstabSaude"))
        return TqrpPlanosSemEstabSaude(services.plano, operadora).prepara();
    if (report == QLatin1String("TqrpPlanosSistemaDesconto"))
        return TqrpPlanosSistemaDesconto(services.conexao, operadora).prepara();
    if (report == QLatin1String("TqrpPlanosNaoIdentificados"))
        return TqrpPlanosNaoIdentificados(services.conexao, operadora).prepara();
    if (report == QLatin1String("TqrpPlanoColetSemVincEmpreg"))
        return TqrpPlanoColetSemVincEmpreg(services.conexao, operadora).prepara();
    if (report == QLatin1String("TqrpHospSemTipoContrat"))
        return TqrpHospSemTipoContrat(services.conexao, operadora).prepara();
    // --not-sent counts only by being present. An absent --plans passes an empty list.
    if (report == QLatin1String("TqrpPlanosExportados")) {
        TqrpPlanosExportados relatorio(services.conexao, operadora);
        relatorio.DefineNaoEnviados(options.contains(QStringLiteral("not-sent")));
        relatorio.DefineListaPlanos(integerList(options.value(QStringLiteral("plans")), QStringLiteral("plans")));
        return relatorio.prepara();
    }
    if (report == QLatin1String("TqrpEstabSaude")) {
        TqrpEstabSaude relatorio(services.conexao, operadora);
        // choice has already rejected any other value, so this comparison sees only "razao" or
        // "cnpj"; an absent --order gives razao and so RazaoSocial.
        relatorio.DefineOrdem(choice(options, QStringLiteral("order"), {QStringLiteral("razao"), QStringLiteral("cnpj")}) ==
                                      QLatin1String("cnpj")
                                  ? TqrpEstabSaude::Ordem::CnpjCnes
                                  : TqrpEstabSaude::Ordem::RazaoSocial);
        relatorio.DefineSomenteNaoClassificados(options.contains(QStringLiteral("unclassified")));
        return relatorio.prepara();
    }
    if (report == QLatin1String("TqrpTaxasSemBenef")) {
        TqrpTaxasSemBenef relatorio(services.conexao, operadora);
        relatorio.DefineOrdem(choice(options, QStringLiteral("order"), {QStringLiteral("data"), QStringLiteral("documento")}) ==
                                      QLatin1String("documento")
                                  ? TqrpTaxasSemBenef::Ordem::NumeroDocumento
                                  : TqrpTaxasSemBenef::Ordem::DataPagamento);
        relatorio.DefineSomenteSemBeneficiarios(options.contains(QStringLiteral("without-beneficiaries")));
        return relatorio.prepara();
    }
    if (report == QLatin1String("TqrpEstabSaudePlanos"))
        return TqrpEstabSaudePlanos(services.conexao, services.reqInfo).prepara();
    if (report == QLatin1String("TqrpPlanoEstabSaude"))
        return TqrpPlanoEstabSaude(services.conexao, services.reqInfo).prepara();
    if (report == QLatin1String("TqrpDispContratuais")) {
        TqrpDispContratuais relatorio(services.conexao, services.reqInfo, services.lookup);
        // DefineTema is called only when --kind is given, so the fallback 0 is never used; without
        // --kind the report keeps its own theme setting.
        if (options.contains(QStringLiteral("kind")))
            relatorio.DefineTema(integerOption(options, QStringLiteral("kind"), 0));
        relatorio.DefineOrdem(choice(options, QStringLiteral("order"), {QStringLiteral("code"), QStringLiteral("text")}) ==
                                      QLatin1String("text")
                                  ? TqrpDispContratuais::Ordem::IdentificacaoTexto
                                  : TqrpDispContratuais::Ordem::CodigoIdentificacao);
        return relatorio.prepara();
    }
    if (report == QLatin1String("TqrpNotasPlano"))
        return TqrpNotasPlano(services.conexao, operadora).prepara();
    if (report == QLatin1String("TqrpPlanosNota"))
        return TqrpPlanosNota(services.conexao, operadora).prepara();
    if (report == QLatin1String("TqrpTaxaPlano"))
        return TqrpTaxaPlano(services.conexao, operadora).prepara();
    if (report == QLatin1String("TqrpPlanoTaxa"))
        return TqrpPlanoTaxa(services.conexao, operadora).prepara();
    // The plan list and the sections are both set before prepara.
    if (report == QLatin1String("TqrpPlanos")) {
        TqrpPlanos relatorio(services.conexao, services.reqInfo, services.lookup, services.infoPlano);
        relatorio.DefinePlanos(plans(options, services));
        relatorio.DefineSecoes(sections(options));
        return relatorio.prepara();
    }
    // A missing "titulo" or "erros" gives an empty title or an empty list, and a NUMERO that is
    // not a number becomes 0.
    if (report == QLatin1String("TqrpErrosImportacao")) {
        const QJsonObject list = readJson(options).object();
        QList<TqrpErrosImportacao::Erro> erros;
        for (const auto &value : list.value(QStringLiteral("erros")).toArray()) {
            const QJsonObject erro = value.toObject();
            erros.append({erro.value(QStringLiteral("NUMERO")).toInt(), erro.value(QStringLiteral("MENSAGEM")).toString()});
        }
        return TqrpErrosImportacao(list.value(QStringLiteral("titulo")).toString(), erros, operadora).prepara();
    }
    // TfrmRelConsiste
    return TfrmRelConsiste(integerOption(options, QStringLiteral("mode"), 2), errorRows(readJson(options).array()))
        .prepara();
}
