/*
 * Builds the sub-lists printed under each plan in the plan report: coverage area, free choice,
 * additional services, legal clauses, technical notes and accredited network, plus a band with the
 * network total. Each section pairs a heading from secao with a row function and a detail band
 * sized to the width given at construction. At print time the row function reads the current
 * plan's keys and asks TdmInfoPlano, or for notes a query, for the rows. Row functions hold a
 * reference to the TdmInfoPlano, so it must outlive every list made here.
 */
#include "PlanoSecoes.h"

#include <algorithm>

#include <QHash>

#include "ReportBlock.h"
#include "ReportTexts.h"
#include "SubListQuery.h"
#include "data/TDmConexao.h"
#include "data/modules/TdmInfoPlano.h"
#include "reports/engine/MemoryRowSource.h"
#include "reports/engine/ReportContext.h"
#include "reports/engine/ReportFields.h"

namespace {

constexpr qreal kLinha = ReportBlock::alturaLinha;

// Reads from the main plan row rather than the sub-list row, so it works inside any section's row
// function.
TdmInfoPlano::Plano planoDaLinha(const ReportContext &c)
{
    return {c.mainValue(QStringLiteral("CD_OPER")).toString(),
            c.mainValue(QStringLiteral("SEQ_PLANO")).toInt(),
            c.mainValue(QStringLiteral("NR_REG_PLANO")).toString()};
}

// Keys are compared as integers. A repeated code keeps the last description, and a non-numeric
// code maps to 0.
QHash<int, QString> descricoes(const QList<QVariantMap> &lista, const QString &codigo,
                               const QString &descricao)
{
    QHash<int, QString> textos;
    for (const QVariantMap &item : lista)
        textos.insert(item.value(codigo).toInt(), item.value(descricao).toString());
    return textos;
}

QVariantMap procura(const QList<QVariantMap> &clausulas, const QVariant &codigo)
{
    // Compares the two QVariants with ==. The first match wins, and no match gives an empty map.
    const auto achada = std::find_if(clausulas.begin(), clausulas.end(), [&](const QVariantMap &clausula) {
        return clausula.value(QStringLiteral("CD_CLAUSULA_OPERADORA")) == codigo;
    });
    return achada == clausulas.end() ? QVariantMap() : *achada;
}

// The clause the link points to, in the theme's clause lists; empty when the theme or the clause
// is not there.
QVariantMap clausulaDoVinculo(const QHash<int, TdmInfoPlano::Tema> &temas, const QVariantMap &vinculo)
{
    const auto tema = temas.constFind(vinculo.value(QStringLiteral("CD_TIPO_CLAUSULA")).toInt());
    if (tema == temas.constEnd())
        return {};
    const QVariant codigo = vinculo.value(QStringLiteral("CD_CLAUSULA_OPERADORA"));
    const QVariantMap clausula = procura(tema->Clausulas, codigo);
    // Clausulas is searched before ClausulasFaixa, so a code present in both resolves to the entry
    // in Clausulas.
    return clausula.isEmpty() ? procura(tema->ClausulasFaixa, codigo) : clausula;
}

// A block per clause link, by theme: the theme's name and the clause's code, identification and text.
QList<QVariantMap> blocosDeClausula(const QHash<int, TdmInfoPlano::Tema> &temas, QList<QVariantMap> vinculos)
{
    // A stable sort by theme code keeps each theme's links in their incoming order. For example,
    // links A, B, C with themes 3, 1, 3 come out as B, A, C.
    std::stable_sort(vinculos.begin(), vinculos.end(), [](const QVariantMap &a, const QVariantMap &b) {
        return a.value(QStringLiteral("CD_TIPO_CLAUSULA")).toInt() <
               b.value(QStringLiteral("CD_TIPO_CLAUSULA")).toInt();
    });
    QList<QVariantMap> blocos;
    for (const QVariantMap &vinculo : vinculos) {
        QVariantMap bloco{
            {QStringLiteral("DE_TIPO_CLAUSULA"), vinculo.value(QStringLiteral("DE_TIPO_CLAUSULA"))}};
        // A link whose clause is not found still gives a block, holding the theme name and three
        // empty values.
        const QVariantMap clausula = clausulaDoVinculo(temas, vinculo);
        for (const QString &campo :
             {QStringLiteral("CD_IDENTIFICACAO_TEXTO"), QStringLiteral("DE_CLAUSULA_OPERADORA"),
              QStringLiteral("TX_CLAUSULA_OPERADORA")})
            bloco.insert(campo, clausula.value(campo));
        blocos.append(bloco);
    }
    return blocos;
}

} // namespace

PlanoSecoes::PlanoSecoes(TDmConexao &conexao, const TdmInfoPlano &infoPlano, const QString &cdOper,
                         qreal larguraMm)
    : m_conexao(conexao), m_info(infoPlano), m_cdOper(cdOper), m_largura(larguraMm)
{
}

// Sets only the heading and the row function; each caller fills the detail band and decides
// headingWhenEmpty.
ReportSubList PlanoSecoes::secao(const QString &titulo, const ReportRowsFunction &linhas) const
{
    ReportSubList lista;
    lista.rows = linhas;
    ReportBlock::titulo(lista.heading, titulo, m_largura);
    return lista;
}

ReportSubList PlanoSecoes::areaAtuacao() const
{
    const TdmInfoPlano &info = m_info;
    ReportSubList lista = secao(QStringLiteral("Área de atuação"), [&info](const ReportContext &c) {
        const TdmInfoPlano::Plano plano = planoDaLinha(c);
        const int abrangencia = c.mainValue(QStringLiteral("CD_ABRANGENCIA")).toInt();
        // Abrangencia codes 2 and 3 list states; any other code lists municipalities. In both
        // cases the name goes into a common NOME field, taken from NM_UF or NM_MUNC.
        const bool porUf = abrangencia == 2 || abrangencia == 3;
        QList<QVariantMap> area;
        for (const QVariantMap &item : porUf ? info.cdsPlanosUF(plano) : info.cdsPlanosMunicipio(plano))
            area.append({{QStringLiteral("CD_UF"), item.value(QStringLiteral("CD_UF"))},
                         {QStringLiteral("NOME"),
                          item.value(porUf ? QStringLiteral("NM_UF") : QStringLiteral("NM_MUNC"))}});
        return ReportTexts::linhas(area);
    });
    lista.detail = ReportBand(kLinha);
    // Indented 5 from the left and prints the state code, " - ", then the name.
    lista.detail.add(ReportItem::field(QRectF(5, 0, m_largura - 5, kLinha), [](const ReportContext &c) {
        return c.text(QStringLiteral("CD_UF")) + QStringLiteral(" - ") + c.text(QStringLiteral("NOME"));
    }));
    return lista;
}

ReportSubList PlanoSecoes::livreEscolha() const
{
    const TdmInfoPlano &info = m_info;
    ReportSubList lista = secao(QStringLiteral("Livre Escolha"), [&info](const ReportContext &c) {
        return ReportTexts::linhas(info.cdsPlanoCobertura(planoDaLinha(c)));
    });
    // The heading prints even when there are no coverage rows; the area section leaves this unset.
    lista.headingWhenEmpty = true;
    // Built once at layout time and captured by value in the field. A coverage code missing from
    // the map falls back to the row's own DE_TIPO_COBERTURA.
    const QHash<int, QString> coberturas = descricoes(
        m_info.cdsCobertura(), QStringLiteral("CD_TIPO_COBERTURA"), QStringLiteral("DE_TIPO_COBERTURA"));
    lista.detail = ReportBand(kLinha);
    lista.detail.add(
        ReportItem::field(QRectF(5, 0, m_largura - 5, kLinha), [coberturas](const ReportContext &c) {
            const auto descricao = coberturas.constFind(c.value(QStringLiteral("CD_TIPO_COBERTURA")).toInt());
            return descricao != coberturas.constEnd() ? *descricao
                                                      : c.text(QStringLiteral("DE_TIPO_COBERTURA"));
        }));
    return lista;
}

ReportSubList PlanoSecoes::servicos() const
{
    const TdmInfoPlano &info = m_info;
    ReportSubList lista =
        secao(QStringLiteral("Serviços e coberturas adicionais"), [&info](const ReportContext &c) {
            return ReportTexts::linhas(info.cdsPlanoServico(planoDaLinha(c)));
        });
    lista.headingWhenEmpty = true;
    const QHash<int, QString> servicos = descricoes(m_info.cdsServico(), QStringLiteral("CD_SERV_OPCIONAL"),
                                                    QStringLiteral("DE_SERV_OPCIONAL"));
    // The first line prints the service description looked up by code; it is empty when the code
    // is unknown.
    lista.detail.addLine(kLinha).add(
        ReportItem::field(QRectF(5, 0, m_largura - 5, kLinha), [servicos](const ReportContext &c) {
            return servicos.value(c.value(QStringLiteral("CD_SERV_OPCIONAL")).toInt());
        }));
    // The second line is indented 10 and prints the row's own DE_SERV_OPCIONAL as a stretching
    // field. It is dropped when that text is empty.
    lista.detail.addLine(kLinha)
        .add(ReportItem::field(QRectF(10, 0, m_largura - 10, kLinha),
                               ReportFields::text(QStringLiteral("DE_SERV_OPCIONAL")))
                 .stretch())
        .hideWhenEmpty();
    return lista;
}

ReportSubList PlanoSecoes::instrumentoJuridico() const
{
    // Themes are indexed by CD_TIPO_CLAUSULA once, at layout time, and captured by value in the
    // row function. A repeated code keeps the last theme.
    QHash<int, TdmInfoPlano::Tema> temas;
    for (const TdmInfoPlano::Tema &tema : m_info.cdsTipoClausula(m_cdOper))
        temas.insert(tema.tema.value(QStringLiteral("CD_TIPO_CLAUSULA")).toInt(), tema);
    const TdmInfoPlano &info = m_info;
    ReportSubList lista =
        secao(QStringLiteral("Instrumento Jurídico"), [&info, temas](const ReportContext &c) {
            return ReportTexts::linhas(blocosDeClausula(temas, info.cdsPlanoClausula(planoDaLinha(c))));
        });
    lista.headingWhenEmpty = true;
    constexpr qreal rotulo = 40;
    const qreal valor = m_largura - rotulo;
    ReportBand &bloco = lista.detail;
    // A 1-high spacer line opens each block so consecutive clauses stay apart.
    bloco.addLine(1);
    bloco.addLine(kLinha)
        .add(ReportBlock::rotulo(0, rotulo, QStringLiteral("Tema:")))
        .add(ReportItem::field(QRectF(rotulo, 0, valor, kLinha),
                               ReportFields::text(QStringLiteral("DE_TIPO_CLAUSULA")))
                 .stretch());
    ReportBlock::par(bloco.addLine(kLinha), 0, QStringLiteral("Código da Identificação :"), rotulo,
                     ReportFields::text(QStringLiteral("CD_IDENTIFICACAO_TEXTO")), valor);
    ReportBlock::par(bloco.addLine(kLinha), 0, QStringLiteral("Identificação do Texto :"), rotulo,
                     ReportFields::text(QStringLiteral("DE_CLAUSULA_OPERADORA")), valor);
    bloco.addLine(kLinha)
        .add(ReportBlock::rotulo(0, rotulo, QStringLiteral("Texto do Dispositivo :")))
        .add(ReportItem::field(QRectF(rotulo, 0, valor, kLinha),
                               ReportFields::text(QStringLiteral("TX_CLAUSULA_OPERADORA")))
                 .stretch());
    return lista;
}

ReportSubList PlanoSecoes::notasTecnicas() const
{
    // Rows come from this query on the connection rather than from TdmInfoPlano. The three listed
    // columns pair with the query's three parameters.
    ReportSubList lista =
        secao(QStringLiteral("Notas Técnicas"),
              SubListQuery::rows(
                  m_conexao.ADOConnection(),
                  QStringLiteral("SELECT RPN.*, NT.DT_PROTOCOLO, NT.NR_PROTOCOLO, NT.NR_REG_PLANO_NTA, "
                                 "NT.NM_PLANO_NTA, NT.ID_ABRG, NT.NM_ARQV, NT.NR_MES_INIC, NT.NR_ANO_INIC, "
                                 "NT.NR_MES_FIM, NT.NR_ANO_FIM "
                                 "FROM RL_PLANOS_NOTA_TECNICA RPN, TB_NOTA_TECNICA NT "
                                 "WHERE RPN.CD_OPER = :CdOper AND RPN.SEQ_PLANO = :SeqPlano "
                                 "AND RPN.NR_REG_PLANO = :NrRegPlano "
                                 "AND RPN.CD_OPER = NT.CD_OPER AND RPN.CD_NOTA = NT.CD_NOTA"),
                  {QStringLiteral("CD_OPER"), QStringLiteral("SEQ_PLANO"), QStringLiteral("NR_REG_PLANO")}));
    lista.headingWhenEmpty = true;
    constexpr qreal rotulo = 42;
    lista.detail.addLine(1);
    ReportBlock::par(lista.detail.addLine(kLinha), 0, QStringLiteral("Nome do Arquivo :"), rotulo,
                     ReportFields::text(QStringLiteral("NM_ARQV")), m_largura - rotulo);
    // The protocol number takes 50 after its 42-wide label, ending at 92. The date pair starts at
    // 42 + 55 = 97, leaving a gap of 5, with a 30-wide label and a 25-wide value.
    ReportLine &protocolo =
        ReportBlock::par(lista.detail.addLine(kLinha), 0, QStringLiteral("Protocolo de Incorporação :"),
                         rotulo, ReportFields::text(QStringLiteral("NR_PROTOCOLO")), 50);
    ReportBlock::par(protocolo, rotulo + 55, QStringLiteral("Data do Protocolo :"), 30,
                     ReportFields::date(QStringLiteral("DT_PROTOCOLO")), 25);
    return lista;
}

ReportSubList PlanoSecoes::rede() const
{
    const TdmInfoPlano &info = m_info;
    // Network rows are keyed by operator and registration number only, without SEQ_PLANO, unlike
    // the other sections.
    ReportSubList lista = secao(QStringLiteral("Rede Credenciada"), [&info](const ReportContext &c) {
        return ReportTexts::linhas(
            info.cdsEstabVinculados(c.mainValue(QStringLiteral("CD_OPER")).toString(),
                                    c.mainValue(QStringLiteral("NR_REG_PLANO")).toString()));
    });
    // Left labels are 32 wide and second pairs start at 110, so the left values are 110 - 32 = 78
    // wide.
    constexpr qreal rotulo = 32;
    constexpr qreal x2 = 110;
    ReportBand &bloco = lista.detail;
    bloco.addLine(1);
    ReportLine &documento =
        ReportBlock::par(bloco.addLine(kLinha), 0, QStringLiteral("CPF / CNPJ:"), rotulo,
                         ReportFields::text(QStringLiteral("DocumentoFormatado")), x2 - rotulo);
    ReportBlock::par(documento, x2, QStringLiteral("CNES:"), 20,
                     ReportFields::text(QStringLiteral("CD_CNES")), 40);
    ReportBlock::par(bloco.addLine(kLinha), 0, QStringLiteral("Nome / Razão Social:"), rotulo,
                     ReportFields::text(QStringLiteral("RAZAO_SOCIAL_ESTB_SAUD")), m_largura - rotulo);
    ReportLine &local = ReportBlock::par(bloco.addLine(kLinha), 0, QStringLiteral("UF:"), rotulo,
                                         ReportFields::text(QStringLiteral("CD_UF")), x2 - rotulo);
    // The municipality value takes what remains after 110 and its 20-wide label; a 190-wide band
    // leaves 60.
    ReportBlock::par(local, x2, QStringLiteral("Município:"), 20,
                     ReportFields::text(QStringLiteral("NM_MUNC")), m_largura - x2 - 20);
    ReportBlock::par(bloco.addLine(kLinha), 0, QStringLiteral("Enviado pela KDV:"), rotulo,
                     ReportBlock::simNao(QStringLiteral("LG_NOVO")), 40);
    return lista;
}

// The total fetches the same establishment list that rede uses and prints its size. It reads
// CD_OPER and NR_REG_PLANO from the band's own row through value, not mainValue.
ReportBand PlanoSecoes::totalRede() const
{
    const TdmInfoPlano &info = m_info;
    constexpr qreal rotulo = 75;
    ReportBand band;
    // A 2-high gap, then a line one unit taller than the standard line height.
    band.addLine(2);
    ReportBlock::par(
        band.addLine(kLinha + 1), 0, QStringLiteral("Total de Estabelecimentos da rede credenciada :"),
        rotulo,
        [&info](const ReportContext &c) {
            return QString::number(info.cdsEstabVinculados(c.value(QStringLiteral("CD_OPER")).toString(),
                                                           c.value(QStringLiteral("NR_REG_PLANO")).toString())
                                       .size());
        },
        30);
    return band;
}
