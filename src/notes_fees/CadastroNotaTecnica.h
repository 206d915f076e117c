#pragma once

#include <optional>

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

class TDmConexao;
class TDmPlanoNota;
class TOperadora;

// The technical-note register without its widgets: the record checks, saving a note with its tie
// to the plan, altering and deleting.
class CadastroNotaTecnica {
public:
    enum class Campo { Protocolo, DataProtocolo, NomeArquivo, RegistroPlano, Abrangencia };

    // A refusal already shown to the user; campo is the field to put the cursor on, if any.
    struct Falha {
        QString mensagem;
        std::optional<Campo> campo;
    };

    // What the window holds when the user confirms; cdNota is the edited note (ignored when inserting).
    struct Edicao {
        bool inclusao = false;
        int cdNota = 0;
        QString nrProtocolo;
        QDate dtProtocolo;
        QString nmArqv;
        QString nrRegPlanoNta; // digits only
        QString idAbrg;        // "UNICA", "REGIONALIZADA" or empty
    };

    // The file-name format the length check shows, also the file-name field's hint.
    static const QString FormatoArquivo;

    CadastroNotaTecnica(TDmConexao &conexao, TDmPlanoNota &planoNota, const TOperadora &operadora);

    // The rows of cdsNotaTecnica: the operator's notes by protocol.
    QList<QVariantMap> Notas() const;

    // Checks and writes in one transaction; a new note gets its number and its removable tie to the
    // plan of the typed registration. Shows every refusal and failure, nothing written then.
    std::optional<Falha> Grava(Edicao &edicao);
    // Whether the note may be altered (a warning when it is tied to a sent plan) and, if so, whether
    // its registration and price coverage may change too (only while it has no tie).
    std::optional<bool> Altera(int cdNota);
    // Asks and deletes the note with its ties; false when refused, declined or failed.
    bool Exclui(int cdNota);

    // A note was saved since this register was created.
    bool NotaGravada() const { return m_notaGravada; }

private:
    std::optional<Falha> valida(const Edicao &edicao, int &seqPlano) const;
    std::optional<Falha> validaArquivo(const Edicao &edicao) const;
    bool duplicada(const Edicao &edicao) const;
    void escreve(Edicao &edicao, int seqPlano);

    TDmConexao &m_conexao;
    TDmPlanoNota &m_planoNota;
    const TOperadora &m_operadora;
    bool m_notaGravada = false;
};
