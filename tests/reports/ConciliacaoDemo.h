#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The demo's note and fee ties, with a few more, and the rows the four conciliation reports print
// from them, as CSV lines (a block's line, then its sub-list's lines).
//
// The demo ties notes 2 to plan 12, 3 to plan 18 (split product 1 of 452116991), 4 to plan 1 and
// 5 to plan 7; notes 4 and 5 share a protocol. The fixture ties the registration note 1 to plan 1
// and to plan 16 (the registered plan of the split 452116991, so left out of the notes per plan),
// and adds note 8 without ties. Payments 1 to 3 pay plans 1, 7, 12, 14 and 17; the fixture adds
// payment 9, numbered before the others, paying plan 2.
namespace ConciliacaoDemo {

inline QStringList fixture()
{
    return {
        QStringLiteral("INSERT INTO RL_PLANOS_NOTA_TECNICA (CD_OPER, SEQ_PLANO, NR_REG_PLANO, CD_NOTA, LG_ALTERA) "
                       "VALUES ('123455', 1, '452101991', 1, 'S'), ('123455', 16, '452116991', 1, 'S')"),
        QStringLiteral("INSERT INTO TB_NOTA_TECNICA (CD_NOTA, CD_OPER, NR_PROTOCOLO, DT_PROTOCOLO, NM_ARQV, "
                       "NM_PLANO_NTA, NR_REG_PLANO_NTA, ID_ABRG, NR_MES_INIC, NR_ANO_INIC, LG_REGISTRO, LG_NOVO) "
                       "VALUES (8, '123455', '339020003332008', '2008-05-02 00:00:00', "
                       "'123455452102999020508100000.nta', 'Integral Apartamento', '452102999', 'UNICA', 5, 2008, "
                       "'N', 'S')"),
        QStringLiteral("INSERT INTO TB_TAXA (SEQ_TAXA, CD_OPER, ID_PAGAMENTO, DT_PAGAMENTO, VL_PAGAMENTO, QT_PRODUTOS, "
                       "QT_BENEFICIARIOS, CD_TIPO_DOC, QT_SALDO, LG_NOVO) "
                       "VALUES (9, '123455', '100000000001', '2009-03-02 00:00:00', 250, 1.0, 16000.0, 'GRU', 0.0, 'S')"),
        QStringLiteral("INSERT INTO RL_PLANOS_TAXA (CD_OPER, SEQ_PLANO, NR_REG_PLANO, SEQ_TAXA, VL_PROPORCAO_UTILIZADA, "
                       "LG_ALTERA) VALUES ('123455', 2, '452102999', 9, 1, 'S')"),
    };
}

struct Relatorio {
    QString nome;
    QString titulo;
    QStringList linhas;
};

inline QList<Relatorio> relatorios()
{
    const QString enfermaria = QStringLiteral("452.101/99-1,Integral Enfermaria");
    const QString classico = QStringLiteral("452.107/99-9,Hospitalar Clássico");
    const QString ouro = QStringLiteral("452.112/99-9,Ouro Empresarial");
    const QString master = QStringLiteral("452.116/99-1,Master Empresarial");
    const QString adesao = QStringLiteral("452.114/99-5,Essencial Adesão");
    const QString vida = QStringLiteral("452.117/99-9,Vida Plena");
    return {
        {QStringLiteral("TqrpNotasPlano"), QStringLiteral("Relação de Notas Técnicas por Plano"),
         {enfermaria + ",10/04/2001,Individual ou Familiar,Hospitalar com ou sem Obstetrícia + Odontologia,Estadual",
          "339020000012008,999.999/99-9,UNICA,123455999999999150808101500.nta",
          "339020006002008,452.101/99-1,UNICA,123455452101991250708170501.nta",
          classico + ",22/03/2000,Individual ou Familiar,Hospitalar com ou sem Obstetrícia,Estadual",
          "339020006002008,452.107/99-9,REGIONALIZADA,123455452107999050908112045.nta",
          ouro + ",15/03/2004,Coletivo Empresarial,Ambulatorial + Hospitalar com Obstetrícia,Grupo de Estados",
          "339020004572008,452.112/99-9,REGIONALIZADA,123455452112999100608093000.nta",
          master + ",,Coletivo Empresarial,Ambulatorial + Hospitalar com Obstetrícia,Grupo de Estados",
          "339020005112008,452.116/99-1,UNICA,123455452116991020708141233.NTA"}},
        {QStringLiteral("TqrpPlanosNota"), QStringLiteral("Relação de Planos por Nota Técnica"),
         {"15/08/2008,339020000012008,999.999/99-9,UNICA,Nota Técnica de Registro de Produtos,"
          "123455999999999150808101500.nta",
          enfermaria + ",Individual ou Familiar", master + ",Coletivo Empresarial",
          "02/05/2008,339020003332008,452.102/99-9,UNICA,Integral Apartamento,123455452102999020508100000.nta",
          "10/06/2008,339020004572008,452.112/99-9,REGIONALIZADA,Ouro Empresarial,123455452112999100608093000.nta",
          ouro + ",Coletivo Empresarial",
          "02/07/2008,339020005112008,452.116/99-1,UNICA,Master Empresarial,123455452116991020708141233.NTA",
          master + ",Coletivo Empresarial",
          // Same protocol: by the start of the analysis period, 07/2008 before 09/2008.
          "25/07/2008,339020006002008,452.101/99-1,UNICA,Integral Enfermaria,123455452101991250708170501.nta",
          enfermaria + ",Individual ou Familiar",
          "05/09/2008,339020006002008,452.107/99-9,REGIONALIZADA,Hospitalar Clássico,"
          "123455452107999050908112045.nta",
          classico + ",Individual ou Familiar"}},
        {QStringLiteral("TqrpTaxaPlano"), QStringLiteral("Relação de Pagamentos por Plano"),
         {enfermaria + ",10/04/2001,Estadual,Individual ou Familiar,Hospitalar com ou sem Obstetrícia + Odontologia",
          "804980002455,20/05/2008,\"1.000,00\",\"0,3333\",15.000",
          "80498000380X,05/08/2008,\"500,00\",\"0,6667\",15.000",
          "452.102/99-9,Integral Apartamento,10/04/2001,Estadual,Individual ou Familiar e Coletivo por Adesão,"
          "Ambulatorial + Hospitalar sem Obstetrícia",
          "100000000001,02/03/2009,\"250,00\",1,16.000",
          classico + ",22/03/2000,Estadual,Individual ou Familiar,Hospitalar com ou sem Obstetrícia",
          "80498000380X,05/08/2008,\"500,00\",\"0,25\",15.000",
          ouro + ",15/03/2004,Grupo de Estados,Coletivo Empresarial,Ambulatorial + Hospitalar com Obstetrícia",
          "804980001017,11/02/2008,\"1.500,00\",1,15.000",
          adesao + ",19/09/2005,Estadual,Coletivo por Adesão,Ambulatorial + Hospitalar sem Obstetrícia",
          "804980001017,11/02/2008,\"1.500,00\",\"0,5\",15.000",
          "804980002455,20/05/2008,\"1.000,00\",\"0,5\",15.000",
          vida + ",02/08/1999,Estadual,Individual ou Familiar,Ambulatorial + Hospitalar com Obstetrícia",
          "804980001017,11/02/2008,\"1.500,00\",1,15.000"}},
        // The consolidated payment pays no plan and is left out.
        {QStringLiteral("TqrpPlanoTaxa"), QStringLiteral("Relação de Planos por Pagamento"),
         {"100000000001,02/03/2009,\"250,00\",1,0,16.000", "452.102/99-9,Integral Apartamento,1",
          "804980001017,11/02/2008,\"1.500,00\",3,\"0,5\",15.000", ouro + ",1", adesao + ",\"0,5\"", vida + ",1",
          "804980002455,20/05/2008,\"1.000,00\",2,\"1,1667\",15.000", enfermaria + ",\"0,3333\"",
          adesao + ",\"0,5\"", "80498000380X,05/08/2008,\"500,00\",1,\"0,0833\",15.000",
          enfermaria + ",\"0,6667\"", classico + ",\"0,25\""}},
    };
}

} // namespace ConciliacaoDemo
