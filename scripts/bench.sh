#!/usr/bin/env bash
# Builds, then times each job of the program beside a plain SQLite baseline of the same size and
# prints both with their ratio: the median of QELM_BENCH_RUNS runs (default 5) of wall time (to the
# millisecond) and of peak memory, as /usr/bin/time reports it.
set -euo pipefail
export LC_ALL=C.UTF-8 # "." as the decimal point, and text widths counted in characters
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh" >/dev/null
build="${QELM_BUILD_DIR:-$root/build}"
runs="${QELM_BENCH_RUNS:-5}"
jet="${QELM_JET_LARGE:-}" # a large Access file; without one the conversion is not timed
bench="$build/bench/qelm-bench"
for program in "$build/qelm-cli" "$bench"; do
    if [ ! -x "$program" ]; then
        echo "Falta $program (bench/CMakeLists.txt precisa de add_subdirectory(bench) no CMakeLists.txt da raiz)." >&2
        exit 2
    fi
done
if [ -n "$jet" ] && [ ! -f "$jet" ]; then
    echo "Arquivo Access grande não encontrado: $jet (QELM_JET_LARGE)." >&2
    exit 2
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# measure NAME PREPARE COMMAND...: runs PREPARE (untimed) and then COMMAND, runs times, and sets
# wall[NAME] (seconds) and rss[NAME] (KiB) to the medians.
declare -A wall rss
measure() {
    local name="$1" prepare="$2"
    shift 2
    : >"$work/samples"
    for _ in $(seq "$runs"); do
        "$prepare"
        # Exit code 1 is a job that ran and found errors (inconsistent plans): still a timing.
        local status=0 start end
        # Wall time from the nanosecond clock: /usr/bin/time's own counts hundredths, and a job of a
        # few milliseconds would read as 0 and make any ratio against it meaningless.
        start="$(date +%s%N)"
        /usr/bin/time -f "%M" -o "$work/time" "$@" >/dev/null 2>"$work/stderr" || status=$?
        end="$(date +%s%N)"
        if [ "$status" -gt 1 ]; then
            echo "Falhou: $*" >&2
            cat "$work/stderr" >&2
            exit 1
        fi
        echo "$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", (e - s) / 1e9 }') $(tail -n 1 "$work/time")" \
            >>"$work/samples"
    done
    wall[$name]="$(cut -d' ' -f1 "$work/samples" | median)"
    rss[$name]="$(cut -d' ' -f2 "$work/samples" | median)"
}

# (a) Conversion of the large Access file, against mdb-export of each table into sqlite3 .import.
fresh_conversion() { rm -f "$work/converted.mdb" "$work/baseline.sqlite"; }
baseline_conversion() {
    mdb-tables -1 "$jet" | while read -r table; do
        mdb-export -T '%Y-%m-%d %H:%M:%S' "$jet" "$table" |
            sqlite3 -csv "$work/baseline.sqlite" ".import /dev/stdin \"$table\""
    done
}
export -f baseline_conversion
export jet work
if [ -n "$jet" ]; then
    measure convert fresh_conversion "$build/qelm-cli" convert "$jet" "$work/converted.mdb"
    measure convert_base fresh_conversion bash -c baseline_conversion
fi

# (b) Compaction of the large demo file, against VACUUM INTO of the same file.
/usr/bin/time -f "%e %M" -o "$work/demo-time" "$build/qelm-cli" demo "$work/large" --large >/dev/null
read -r demo_wall demo_rss <"$work/demo-time"
# One start upgrades the file, so that every job below times a later start, as users have them.
"$bench" open "$work/large" >/dev/null
mkdir -p "$work/job"
fresh_copy() {
    rm -f "$work/job/Requinfo.mdbx"
    cp "$work/large/Requinfo.mdb" "$work/job/Requinfo.mdb"
}
# The start-up compacts in place (VACUUM) only when a quarter of the file or more is free: the
# large demo as made has nothing to give back, so its start checks only. A copy with free pages
# (a table as large as the establishments, made and dropped) is compacted.
measure compact fresh_copy "$bench" compact "$work/job"
measure compact_base fresh_copy sqlite3 "$work/job/Requinfo.mdb" "VACUUM INTO '$work/job/Requinfo.mdbx'"
cp "$work/large/Requinfo.mdb" "$work/sparse.mdb"
sqlite3 "$work/sparse.mdb" "CREATE TABLE Lixo AS SELECT * FROM TB_Estab_Saude; DROP TABLE Lixo;"
fresh_sparse() {
    rm -f "$work/job/Requinfo.mdbx"
    cp "$work/sparse.mdb" "$work/job/Requinfo.mdb"
}
measure compact_free fresh_sparse "$bench" compact "$work/job"
measure compact_free_base fresh_sparse sqlite3 "$work/job/Requinfo.mdb" "VACUUM INTO '$work/job/Requinfo.mdbx'"
# The start-up's check for damage alone (PRAGMA integrity_check, every index against its table),
# beside PRAGMA quick_check, which cannot see an index that no longer matches its table.
measure check_file fresh_copy "$bench" check "$work/job"
measure check_quick fresh_copy sqlite3 "$work/job/Requinfo.mdb" "PRAGMA quick_check"
# What the start-up did before, through sqlite3: quick_check beside VACUUM INTO a copy, which then
# replaced the file.
baseline_old_start() {
    sqlite3 "$work/job/Requinfo.mdb" "PRAGMA quick_check" >/dev/null &
    sqlite3 "$work/job/Requinfo.mdb" "VACUUM INTO '$work/job/Requinfo.mdbx'"
    wait
    mv "$work/job/Requinfo.mdbx" "$work/job/Requinfo.mdb"
}
export -f baseline_old_start
measure old_start fresh_copy bash -c baseline_old_start
measure old_start_free fresh_sparse bash -c baseline_old_start

# (c) Opening the large file and reading the operator. Opening compacts first, so the baseline
# compacts, replaces the file and runs the operator's queries.
baseline_open() {
    sqlite3 "$work/job/Requinfo.mdb" "VACUUM INTO '$work/job/Requinfo.mdbx'"
    mv "$work/job/Requinfo.mdbx" "$work/job/Requinfo.mdb"
    sqlite3 "$work/job/Requinfo.mdb" "SELECT * FROM MSYSACCESSDATA; SELECT * FROM OPERADORAS LIMIT 1; \
        SELECT CD_CPF_CNPJ, NM_PSOA, NM_FANT FROM DadosPessoas \
        WHERE CD_OPER = (SELECT CD_OPER FROM OPERADORAS LIMIT 1) LIMIT 1;"
}
export -f baseline_open
measure open fresh_copy "$bench" open "$work/job"
measure open_base fresh_copy bash -c baseline_open

# (d) The establishment list of the large demo as PDF. The command compacts the file first, so the
# baseline compacts, replaces the file and reads the report's query once.
baseline_report() {
    sqlite3 "$work/job/Requinfo.mdb" "VACUUM INTO '$work/job/Requinfo.mdbx'"
    mv "$work/job/Requinfo.mdbx" "$work/job/Requinfo.mdb"
    sqlite3 "$work/job/Requinfo.mdb" "SELECT ES.CD_CNPJ_ESTB_SAUD, ES.RAZAO_SOCIAL_ESTB_SAUD, \
        ES.CD_TIPO_ESTB_SAUD, ES.ID_MUNC, ES.CD_TIPO_CONTRATO_ESTB_SAUDE, ES.LG_HOSPITAL_INCLUIDO, ES.CD_CNES, \
        ES.DT_VINCULO_OPER, ES.DT_CONTRATO_OPER, ES.CD_CLASSIF_ESTAB_SAUDE, CES.DE_CLASSIF_ESTAB_SAUDE, M.CD_UF, \
        M.NM_MUNC FROM TB_ESTAB_SAUDE AS ES \
        LEFT JOIN TA_CLASSIF_ESTAB_SAUDE AS CES ON CES.CD_CLASSIF_ESTAB_SAUDE = ES.CD_CLASSIF_ESTAB_SAUDE \
        LEFT JOIN TB_MUNICIPIOS M ON ES.ID_MUNC = M.ID_MUNC ORDER BY RAZAO_SOCIAL_ESTB_SAUD" >/dev/null
}
export -f baseline_report
measure report fresh_copy "$build/qelm-cli" --data-dir "$work/job" report TqrpEstabSaude --format pdf \
    --out "$work/report.pdf"
measure report_base fresh_copy bash -c baseline_report
# The same list as HTML, split into linked files of about 2 MB; then the time a headless browser
# takes to open its first file and draw it (when chromium is installed).
fresh_html() {
    fresh_copy
    rm -rf "$work/html"
    mkdir -p "$work/html"
}
measure report_html fresh_html "$build/qelm-cli" --data-dir "$work/job" report TqrpEstabSaude --format html \
    --out "$work/html/estab.htm"
html_files="$(find "$work/html" -name '*.htm' | wc -l)"
html_largest="$(find "$work/html" -name '*.htm' -printf '%s\n' | sort -n | tail -n 1)"
html_browser=""
if command -v chromium >/dev/null; then
    start="$(date +%s%N)"
    timeout 300 chromium --headless --no-sandbox --disable-gpu --window-size=1280,1024 \
        --screenshot="$work/html.png" "file://$work/html/estab.htm" >/dev/null 2>&1 || true
    html_browser="$(awk -v s="$start" -v e="$(date +%s%N)" 'BEGIN { printf "%.2f", (e - s) / 1e9 }')"
fi

# (e) The first check of the submission over every unsent plan, against reading once every row of
# the tables the checks read. Both open the file as the program does (compaction first).
baseline_check() {
    sqlite3 "$work/job/Requinfo.mdb" "VACUUM INTO '$work/job/Requinfo.mdbx'"
    mv "$work/job/Requinfo.mdbx" "$work/job/Requinfo.mdb"
    for table in TB_PLANOS TA_CONTROLE_LOTE TB_ESTAB_SAUDE RL_PLANOS_ESTAB_SAUDE RL_PLANOS_MUNICIPIO RL_PLANOS_UF \
        RL_PLANOS_NOTA_TECNICA TB_NOTA_TECNICA RL_PLANOS_SERV_OPC RL_PLANOS_TIPO_COBERTURA TB_MUNICIPIOS TB_UFS; do
        echo "SELECT * FROM $table;"
    done | sqlite3 "$work/job/Requinfo.mdb" >/dev/null
}
export -f baseline_check
measure check fresh_copy "$build/qelm-cli" --data-dir "$work/job" check
measure check_base fresh_copy bash -c baseline_check

# (f) The send run of every plan the first check found consistent (the first check runs untimed
# beforehand, as the window runs it when it opens), against writing the rows of the file's record
# kinds once to a text file.
consistent_copy() {
    fresh_copy
    "$build/qelm-cli" --data-dir "$work/job" check >/dev/null || true
    rm -f "$work/job"/*.QEL
}
baseline_generate() {
    sqlite3 "$work/job/Requinfo.mdb" "VACUUM INTO '$work/job/Requinfo.mdbx'"
    mv "$work/job/Requinfo.mdbx" "$work/job/Requinfo.mdb"
    sqlite3 "$work/job/Requinfo.mdb" >"$work/baseline.txt" <<'SQL'
SELECT * FROM TB_ESTAB_SAUDE;
SELECT * FROM TB_PLANOS WHERE LG_CONSISTENTE = 'S' AND CD_STATUS_ENVIO IN (0, 2);
SELECT R.* FROM RL_PLANOS_NOTA_TECNICA R JOIN TB_PLANOS P ON P.SEQ_PLANO = R.SEQ_PLANO WHERE P.LG_CONSISTENTE = 'S';
SELECT R.* FROM RL_PLANOS_ESTAB_SAUDE R JOIN TB_PLANOS P ON P.SEQ_PLANO = R.SEQ_PLANO WHERE P.LG_CONSISTENTE = 'S';
SELECT R.* FROM RL_PLANOS_SERV_OPC R JOIN TB_PLANOS P ON P.SEQ_PLANO = R.SEQ_PLANO WHERE P.LG_CONSISTENTE = 'S';
SELECT R.* FROM RL_PLANOS_TIPO_COBERTURA R JOIN TB_PLANOS P ON P.SEQ_PLANO = R.SEQ_PLANO WHERE P.LG_CONSISTENTE = 'S';
SELECT R.* FROM RL_PLANOS_MUNICIPIO R JOIN TB_PLANOS P ON P.SEQ_PLANO = R.SEQ_PLANO WHERE P.LG_CONSISTENTE = 'S';
SELECT R.* FROM RL_PLANOS_UF R JOIN TB_PLANOS P ON P.SEQ_PLANO = R.SEQ_PLANO WHERE P.LG_CONSISTENTE = 'S';
SQL
}
export -f baseline_generate
measure generate consistent_copy "$bench" send "$work/job"
measure generate_base consistent_copy bash -c baseline_generate

# (f2) Validating the file of that send run as it is on disk (streamed, so memory does not grow
# with the file), against reading the file once with wc -l.
consistent_copy
"$bench" send "$work/job" >/dev/null
mkdir -p "$work/sent"
sent_file="$(ls "$work/job"/*.QEL)"
mv "$sent_file" "$work/sent/"
sent_file="$work/sent/$(basename "$sent_file")"
untimed() { :; }
measure validate untimed "$build/qelm-cli" validate "$sent_file"
measure validate_base untimed wc -l "$sent_file"
# The validation's own work, timed inside the process, apart from the program's start.
: >"$work/validate-ms"
for _ in $(seq "$runs"); do
    "$bench" validate "$sent_file" >>"$work/validate-ms" || true
done
wall[validate_work]="$(awk '{ printf "%.3f\n", $1 / 1000 }' "$work/validate-ms" | median)"
rss[validate_work]="${rss[validate]}"

# (g) Recording a transmission protocol on every plan not sent yet, as the transmission dialog does
# (marks, then the protocol per plan and the marks cleared, in two commits), against sqlite3 running
# the same per-plan updates in one transaction.
baseline_record() {
    sqlite3 "$work/job/Requinfo.mdb" "VACUUM INTO '$work/job/Requinfo.mdbx'"
    mv "$work/job/Requinfo.mdbx" "$work/job/Requinfo.mdb"
    {
        echo "BEGIN;"
        sqlite3 "$work/job/Requinfo.mdb" "SELECT 'UPDATE TB_PLANOS SET NM_ARQ_RETORNO = ''Qelm-x.xml'' WHERE SEQ_PLANO = ' \
            || SEQ_PLANO || '; UPDATE TB_PLANOS SET CD_STATUS_ENVIO = 1, NR_PROTOCOLO_REGISTRO = ''20261213000001'', \
            DT_PROTOCOLO_REGISTRO = ''2026-12-13 10:00:00'' WHERE SEQ_PLANO = ' || SEQ_PLANO || \
            '; UPDATE TB_PLANOS SET NM_ARQ_RETORNO = NULL WHERE SEQ_PLANO = ' || SEQ_PLANO || ';' \
            FROM TB_PLANOS WHERE CD_STATUS_ENVIO <> 1"
        echo "COMMIT;"
    } | sqlite3 "$work/job/Requinfo.mdb"
}
export -f baseline_record
measure record fresh_copy "$bench" record "$work/job"
measure record_base fresh_copy bash -c baseline_record

# (h) The adaptation window's list of the plans awaiting adaptation, built as the window builds it,
# against the list's query through sqlite3. Both open the file as the program does (compaction first).
baseline_adaptation() {
    sqlite3 "$work/job/Requinfo.mdb" "VACUUM INTO '$work/job/Requinfo.mdbx'"
    mv "$work/job/Requinfo.mdbx" "$work/job/Requinfo.mdb"
    sqlite3 "$work/job/Requinfo.mdb" "SELECT Q.CD_OPER, Q.SEQ_PLANO, Q.NR_REG_PLANO, Q.NM_PLANO, \
        Q.CD_ABRANGENCIA, Q.CD_SEGMENTACAO, Q.CD_TIPO_CONTRATO, Q.LG_CONF_SEGM, Q.SQ_DESDOBRAMENTO, \
        Q.LG_CANCELADO, T.LG_SEM_ALT, T.LG_ALT_CONT, T.LG_ALT_SEGM, T.LG_ALT_ABRA, Q.DT_REGISTRO, \
        Q.CD_TIPO_FINANC, Q.CD_CLASSIF_PRODUTO, Q.LG_VB_VINCULO_ATIVO, Q.LG_VB_VINCULO_INATIVO, \
        Q.LG_VB_SEM_VINCULO, Q.CD_STATUS_ENVIO, T.CD_LOTE FROM TB_PLANOS Q, TA_CONTROLE_LOTE T \
        WHERE Q.NR_REG_PLANO = T.NR_REG_PLANO AND T.LG_SEM_ALT = 'N' AND T.CD_LOTE <> 99 \
        AND (Q.SQ_DESDOBRAMENTO IS NULL OR Q.SQ_DESDOBRAMENTO = 0) ORDER BY Q.NR_REG_PLANO" >/dev/null
}
export -f baseline_adaptation
measure adaptation fresh_copy "$bench" adaptation-list "$work/job"
measure adaptation_base fresh_copy bash -c baseline_adaptation

# (i) The plan maintenance window's list (plans in force needing no adaptation, split products and
# copies, with their descriptions), built as the window builds it, against the list's query through
# sqlite3. Both open the file as the program does (compaction first).
baseline_maintenance() {
    sqlite3 "$work/job/Requinfo.mdb" "VACUUM INTO '$work/job/Requinfo.mdbx'"
    mv "$work/job/Requinfo.mdbx" "$work/job/Requinfo.mdb"
    sqlite3 "$work/job/Requinfo.mdb" "SELECT P.SEQ_PLANO, P.CD_OPER, P.NR_REG_PLANO, P.SQ_DESDOBRAMENTO, \
        P.NM_PLANO, TCN.DE_TIPO_CONTRATO, TSG.DE_SEGMENTACAO, TAB.DE_ABRANGENCIA, P.TP_SITUACAO, SP.DE_SITUACAO, \
        P.CD_STATUS_ENVIO, P.LG_CONSISTENTE, P.LG_ALTERA_DADOS FROM TB_PLANOS P \
        JOIN TA_TIPO_CONTRATO TCN ON P.CD_TIPO_CONTRATO = TCN.CD_TIPO_CONTRATO \
        JOIN TA_TIPO_ABRANGENCIA TAB ON P.CD_ABRANGENCIA = TAB.CD_ABRANGENCIA \
        JOIN TA_TIPO_SEGMENTACAO TSG ON P.CD_SEGMENTACAO = TSG.CD_SEGMENTACAO \
        LEFT JOIN TA_CONTROLE_LOTE L ON P.NR_REG_PLANO = L.NR_REG_PLANO AND P.SEQ_PLANO = L.SEQ_PLANO \
        AND P.CD_OPER = L.CD_OPER LEFT JOIN TA_SITUACAO_PLANO SP ON SP.CD_SITUACAO = P.CD_SITUACAO \
        WHERE ((P.TP_SITUACAO = 'N' OR P.TP_SITUACAO IS NULL) AND (L.LG_REG_PROC IS NULL OR L.LG_REG_PROC <> 'S') \
        AND NOT (L.LG_SEM_ALT IS 'N' AND L.CD_LOTE IS NOT 99)) OR P.SQ_DESDOBRAMENTO > 0 \
        ORDER BY P.NR_REG_PLANO, P.SQ_DESDOBRAMENTO, P.SEQ_PLANO" >/dev/null
}
export -f baseline_maintenance
measure maintenance fresh_copy "$bench" maintenance-list "$work/job"
measure maintenance_base fresh_copy bash -c baseline_maintenance
# (j) The plan-information window on the plan with the most municipality and network links:
# loading it and confirming it, as the window does, against sqlite3 finding the same plan, reading
# its row and linked rows and rewriting them in one transaction. Both compact first.
baseline_plan_info() {
    sqlite3 "$work/job/Requinfo.mdb" "VACUUM INTO '$work/job/Requinfo.mdbx'"
    mv "$work/job/Requinfo.mdbx" "$work/job/Requinfo.mdb"
    {
        cat <<'SQL'
CREATE TEMP TABLE ALVO AS SELECT SEQ_PLANO FROM (SELECT SEQ_PLANO FROM RL_PLANOS_MUNICIPIO UNION ALL
    SELECT SEQ_PLANO FROM RL_PLANOS_ESTAB_SAUDE) GROUP BY SEQ_PLANO ORDER BY COUNT(*) DESC, SEQ_PLANO LIMIT 1;
SELECT P.*, TAB.DE_ABRANGENCIA, TSG.DE_SEGMENTACAO, TCN.DE_TIPO_CONTRATO FROM TB_PLANOS P
    LEFT JOIN TA_TIPO_ABRANGENCIA TAB ON TAB.CD_ABRANGENCIA = P.CD_ABRANGENCIA
    LEFT JOIN TA_TIPO_SEGMENTACAO TSG ON TSG.CD_SEGMENTACAO = P.CD_SEGMENTACAO
    LEFT JOIN TA_TIPO_CONTRATO TCN ON TCN.CD_TIPO_CONTRATO = P.CD_TIPO_CONTRATO WHERE P.SEQ_PLANO IN ALVO;
SELECT PU.*, UF.NM_UF FROM RL_PLANOS_UF PU JOIN TB_UFS UF ON UF.CD_UF = PU.CD_UF WHERE PU.SEQ_PLANO IN ALVO;
SELECT PM.*, MU.NM_MUNC, MU.CD_UF FROM RL_PLANOS_MUNICIPIO PM JOIN TB_MUNICIPIOS MU ON MU.ID_MUNC = PM.ID_MUNC
    WHERE PM.SEQ_PLANO IN ALVO;
SELECT * FROM RL_PLANOS_TIPO_COBERTURA WHERE SEQ_PLANO IN ALVO;
SELECT * FROM RL_PLANOS_SERV_OPC WHERE SEQ_PLANO IN ALVO;
SELECT R.*, E.CD_CNPJ_ESTB_SAUD, E.CD_CNES, E.RAZAO_SOCIAL_ESTB_SAUD, M.CD_UF, M.NM_MUNC
    FROM RL_PLANOS_ESTAB_SAUDE R JOIN TB_ESTAB_SAUDE E ON E.ID_ESTB_SAUD = R.ID_ESTB_SAUD
    LEFT JOIN TB_MUNICIPIOS M ON M.ID_MUNC = E.ID_MUNC
    WHERE R.NR_REG_PLANO = (SELECT NR_REG_PLANO FROM TB_PLANOS WHERE SEQ_PLANO IN ALVO);
BEGIN;
SQL
        for table in RL_PLANOS_UF RL_PLANOS_MUNICIPIO RL_PLANOS_TIPO_COBERTURA RL_PLANOS_SERV_OPC \
            RL_PLANOS_ESTAB_SAUDE; do
            echo "CREATE TEMP TABLE K_$table AS SELECT * FROM $table WHERE SEQ_PLANO IN ALVO;"
            echo "DELETE FROM $table WHERE SEQ_PLANO IN ALVO;"
            echo "INSERT INTO $table SELECT * FROM K_$table;"
        done
        echo "UPDATE TB_PLANOS SET NM_PLANO = NM_PLANO, LG_CONSISTENTE = 'N' WHERE SEQ_PLANO IN ALVO;"
        echo "COMMIT;"
    } | sqlite3 "$work/job/Requinfo.mdb" >/dev/null
}
export -f baseline_plan_info
measure plan_info fresh_copy "$bench" plan-info "$work/job"
measure plan_info_base fresh_copy bash -c baseline_plan_info
# (k) Network maintenance: the first 1,000 hospital-care establishments linked to the first 100
# plans open to a network in one confirmation, as the window links them, against sqlite3 running the
# same insert (the same pairs, rules and check for an existing link) as one statement. Both compact
# first. Then the window's first screen over the large demo, in milliseconds (no baseline).
baseline_link() {
    sqlite3 "$work/job/Requinfo.mdb" "VACUUM INTO '$work/job/Requinfo.mdbx'"
    mv "$work/job/Requinfo.mdbx" "$work/job/Requinfo.mdb"
    sqlite3 "$work/job/Requinfo.mdb" >/dev/null <<'SQL'
BEGIN;
INSERT INTO RL_PLANOS_ESTAB_SAUDE (CD_OPER, SEQ_PLANO, NR_REG_PLANO, ID_ESTB_SAUD, DT_VINCULO, LG_NOVO)
SELECT P.CD_OPER, P.SEQ_PLANO, P.NR_REG_PLANO, E.ID_ESTB_SAUD, date('now') || ' 00:00:00', 'S'
FROM (SELECT ID_ESTB_SAUD, LG_URGENCIA_EMERGENCIA FROM TB_ESTAB_SAUDE WHERE CD_CLASSIF_ESTAB_SAUDE = 1
      ORDER BY ID_ESTB_SAUD LIMIT 1000) E,
     (SELECT PLN.CD_OPER, PLN.SEQ_PLANO, PLN.NR_REG_PLANO, PLN.CD_SEGMENTACAO, PLN.DT_REGISTRO
      FROM TB_PLANOS PLN, TA_CONTROLE_LOTE CLT WHERE PLN.NR_REG_PLANO = CLT.NR_REG_PLANO
      AND (PLN.CD_CLASSIF_PRODUTO IS NULL OR PLN.CD_CLASSIF_PRODUTO <> 2) AND PLN.CD_SEGMENTACAO <> 4
      AND PLN.SQ_DESDOBRAMENTO IS NULL AND (PLN.LG_TOTAL_LIVRE_ESCOLHA IS NULL OR PLN.LG_TOTAL_LIVRE_ESCOLHA <> 'S')
      AND (PLN.CD_STATUS_ENVIO IS NULL OR PLN.CD_STATUS_ENVIO <> 1) ORDER BY PLN.NR_REG_PLANO LIMIT 100) P
WHERE (P.DT_REGISTRO IS NULL OR P.DT_REGISTRO < date('now', '+1 day'))
  AND (P.CD_SEGMENTACAO NOT IN (1, 8) OR E.LG_URGENCIA_EMERGENCIA = 'S')
  AND NOT EXISTS (SELECT 1 FROM RL_PLANOS_ESTAB_SAUDE RL
                  WHERE +RL.SEQ_PLANO = P.SEQ_PLANO AND RL.ID_ESTB_SAUD = E.ID_ESTB_SAUD);
COMMIT;
SQL
}
export -f baseline_link
measure link fresh_copy "$bench" link-network "$work/job"
measure link_base fresh_copy bash -c baseline_link
# (m) The payment statement over the large demo's plans and fees, as qelm-cli statement computes
# it, against sqlite3 reading the same lists and running the same sums. Both compact first.
baseline_statement() {
    sqlite3 "$work/job/Requinfo.mdb" "VACUUM INTO '$work/job/Requinfo.mdbx'"
    mv "$work/job/Requinfo.mdbx" "$work/job/Requinfo.mdb"
    sqlite3 "$work/job/Requinfo.mdb" >/dev/null <<'SQL'
SELECT * FROM TB_TAXA_ANTIGA ORDER BY DT_PAGAMENTO;
SELECT PLN.NR_REG_PLANO, PLN.NM_PLANO, PLN.DT_REGISTRO, TCN.DE_TIPO_CONTRATO, TSG.DE_SEGMENTACAO,
    TAB.DE_ABRANGENCIA, PLN.DT_SITUACAO, TCP.DE_CLASSIF_PRODUTO, TSP.DE_SITUACAO
FROM TB_PLANOS PLN JOIN TA_TIPO_ABRANGENCIA TAB ON TAB.CD_ABRANGENCIA = PLN.CD_ABRANGENCIA
JOIN TA_TIPO_CONTRATO TCN ON TCN.CD_TIPO_CONTRATO = PLN.CD_TIPO_CONTRATO
JOIN TA_TIPO_SEGMENTACAO TSG ON TSG.CD_SEGMENTACAO = PLN.CD_SEGMENTACAO
JOIN TA_SITUACAO_PLANO TSP ON TSP.CD_SITUACAO = PLN.CD_SITUACAO
LEFT JOIN TA_CLASSIF_PRODUTO TCP ON TCP.CD_CLASSIF_PRODUTO = PLN.CD_CLASSIF_PRODUTO
WHERE PLN.TP_SITUACAO IN ('T', 'N', 'C') AND PLN.TP_TRANSFERENCIA IS NULL ORDER BY PLN.NR_REG_PLANO;
SELECT PLN.NR_REG_PLANO, PLN.NM_PLANO, PLN.DT_REGISTRO, TCN.DE_TIPO_CONTRATO, TSG.DE_SEGMENTACAO,
    TAB.DE_ABRANGENCIA, PLN.DT_SITUACAO
FROM TB_PLANOS PLN JOIN TA_TIPO_ABRANGENCIA TAB ON TAB.CD_ABRANGENCIA = PLN.CD_ABRANGENCIA
JOIN TA_TIPO_CONTRATO TCN ON TCN.CD_TIPO_CONTRATO = PLN.CD_TIPO_CONTRATO
JOIN TA_TIPO_SEGMENTACAO TSG ON TSG.CD_SEGMENTACAO = PLN.CD_SEGMENTACAO
WHERE PLN.TP_SITUACAO = 'C' AND date(PLN.DT_SITUACAO) < '2000-01-01' ORDER BY PLN.NR_REG_PLANO;
SELECT PLN.NR_REG_PLANO, PLN.NM_PLANO, PLN.DT_REGISTRO, TCN.DE_TIPO_CONTRATO, TSG.DE_SEGMENTACAO,
    TAB.DE_ABRANGENCIA, PLN.DT_SITUACAO, TSP.DE_SITUACAO, PLN.CD_CNPJ_ORIGEM, PLN.NM_OPER_ORIGEM
FROM TB_PLANOS PLN JOIN TA_TIPO_ABRANGENCIA TAB ON TAB.CD_ABRANGENCIA = PLN.CD_ABRANGENCIA
JOIN TA_TIPO_CONTRATO TCN ON TCN.CD_TIPO_CONTRATO = PLN.CD_TIPO_CONTRATO
JOIN TA_TIPO_SEGMENTACAO TSG ON TSG.CD_SEGMENTACAO = PLN.CD_SEGMENTACAO
JOIN TA_SITUACAO_PLANO TSP ON TSP.CD_SITUACAO = PLN.CD_SITUACAO
WHERE PLN.TP_TRANSFERENCIA IN ('T', 'B', 'P') ORDER BY PLN.TP_TRANSFERENCIA, PLN.NR_REG_PLANO;
SELECT SUM(QT_PRODUTOS) FROM TB_TAXA WHERE date(DT_PAGAMENTO) > '2005-06-10';
SELECT A.DT_REGISTRO FROM TB_PLANOS A WHERE (A.CD_STATUS_ENVIO >= 1) AND (A.TP_SITUACAO = 'N')
    AND ((A.TP_TRANSFERENCIA IS NULL) OR (A.TP_TRANSFERENCIA <> 'P'));
SQL
}
export -f baseline_statement
measure statement fresh_copy "$build/qelm-cli" --data-dir "$work/job" statement
measure statement_base fresh_copy bash -c baseline_statement
# (n) What the note conciliation window's two pages read first: the plan list with the ties and
# available notes of its first plan, the note list with the ties and available plans of its first
# note, against sqlite3 running the same queries for the same plan and note (the available notes as
# for a plan that is not split). Both compact first.
baseline_conciliation() {
    sqlite3 "$work/job/Requinfo.mdb" "VACUUM INTO '$work/job/Requinfo.mdbx'"
    mv "$work/job/Requinfo.mdbx" "$work/job/Requinfo.mdb"
    sqlite3 "$work/job/Requinfo.mdb" >/dev/null <<'SQL'
CREATE TEMP TABLE PLANO AS SELECT PLN.*, TAB.DE_ABRANGENCIA, TCN.DE_TIPO_CONTRATO, TSG.DE_SEGMENTACAO
FROM TB_PLANOS PLN, TA_TIPO_ABRANGENCIA TAB, TA_TIPO_CONTRATO TCN, TA_TIPO_SEGMENTACAO TSG
WHERE PLN.CD_ABRANGENCIA = TAB.CD_ABRANGENCIA AND PLN.CD_TIPO_CONTRATO = TCN.CD_TIPO_CONTRATO
AND PLN.CD_SEGMENTACAO = TSG.CD_SEGMENTACAO AND (PLN.TP_SITUACAO = 'N' OR PLN.TP_SITUACAO IS NULL)
AND PLN.CD_SEGMENTACAO <> 4 AND (PLN.CD_SITUACAO <> 7 OR PLN.CD_SITUACAO IS NULL)
AND (PLN.CD_CLASSIF_PRODUTO IS NULL OR PLN.CD_CLASSIF_PRODUTO <> 2)
AND (PLN.CD_TIPO_CONTRATO NOT IN (2, 3) OR (PLN.LG_VB_VINCULO_ATIVO <> 'S' AND PLN.LG_VB_VINCULO_INATIVO <> 'S')
     OR PLN.CD_PARTC_FINANC_PJ <> 'C')
AND (PLN.CD_TIPO_CONTRATO NOT IN (2, 3) OR PLN.CD_TIPO_FINANC <> 2)
AND NOT EXISTS (SELECT 1 FROM TA_CONTROLE_LOTE TCL WHERE TCL.CD_OPER = PLN.CD_OPER AND TCL.SEQ_PLANO = PLN.SEQ_PLANO
                AND TCL.NR_REG_PLANO = PLN.NR_REG_PLANO AND TCL.LG_REG_PROC = 'S')
ORDER BY PLN.SEQ_PLANO;
SELECT * FROM PLANO;
CREATE TEMP TABLE ESCOLHIDO AS SELECT * FROM PLANO ORDER BY NM_PLANO LIMIT 1;
SELECT RPN.*, NT.*, PLN.NM_PLANO, PLN.DT_REGISTRO, TAB.DE_ABRANGENCIA, TCN.DE_TIPO_CONTRATO, TSG.DE_SEGMENTACAO
FROM RL_PLANOS_NOTA_TECNICA RPN, TB_NOTA_TECNICA NT, TB_PLANOS PLN, TA_TIPO_ABRANGENCIA TAB,
     TA_TIPO_CONTRATO TCN, TA_TIPO_SEGMENTACAO TSG, ESCOLHIDO E
WHERE RPN.CD_OPER = E.CD_OPER AND RPN.SEQ_PLANO = E.SEQ_PLANO AND RPN.NR_REG_PLANO = E.NR_REG_PLANO
AND RPN.CD_OPER = PLN.CD_OPER AND RPN.SEQ_PLANO = PLN.SEQ_PLANO AND RPN.NR_REG_PLANO = PLN.NR_REG_PLANO
AND RPN.CD_OPER = NT.CD_OPER AND RPN.CD_NOTA = NT.CD_NOTA AND PLN.CD_ABRANGENCIA = TAB.CD_ABRANGENCIA
AND PLN.CD_TIPO_CONTRATO = TCN.CD_TIPO_CONTRATO AND PLN.CD_SEGMENTACAO = TSG.CD_SEGMENTACAO;
SELECT * FROM TB_NOTA_TECNICA NTC
WHERE ((NTC.NR_REG_PLANO_NTA = '999999999') AND NOT EXISTS (SELECT 1 FROM RL_PLANOS_NOTA_TECNICA PNT
       WHERE PNT.CD_OPER = NTC.CD_OPER AND PNT.CD_NOTA = NTC.CD_NOTA))
   OR ((NTC.NR_REG_PLANO_NTA <> '999999999') AND NOT EXISTS (SELECT 1 FROM RL_PLANOS_NOTA_TECNICA PNT
       WHERE PNT.CD_OPER = NTC.CD_OPER AND PNT.CD_NOTA = NTC.CD_NOTA))
   AND (NTC.NR_REG_PLANO_NTA IN ('999999999', (SELECT NR_REG_PLANO FROM ESCOLHIDO)));
SELECT NTC.* FROM TB_NOTA_TECNICA NTC ORDER BY NTC.NR_ANO_INIC, NTC.NR_MES_INIC;
CREATE TEMP TABLE NOTA AS SELECT * FROM TB_NOTA_TECNICA ORDER BY NR_PROTOCOLO LIMIT 1;
SELECT RPN.*, NT.*, PLN.NM_PLANO, PLN.DT_REGISTRO, TAB.DE_ABRANGENCIA, TCN.DE_TIPO_CONTRATO, TSG.DE_SEGMENTACAO
FROM RL_PLANOS_NOTA_TECNICA RPN, TB_NOTA_TECNICA NT, TB_PLANOS PLN, TA_TIPO_ABRANGENCIA TAB,
     TA_TIPO_CONTRATO TCN, TA_TIPO_SEGMENTACAO TSG, NOTA N
WHERE RPN.CD_NOTA = N.CD_NOTA AND RPN.CD_OPER = N.CD_OPER
AND RPN.CD_OPER = PLN.CD_OPER AND RPN.SEQ_PLANO = PLN.SEQ_PLANO AND RPN.NR_REG_PLANO = PLN.NR_REG_PLANO
AND RPN.CD_OPER = NT.CD_OPER AND RPN.CD_NOTA = NT.CD_NOTA AND PLN.CD_ABRANGENCIA = TAB.CD_ABRANGENCIA
AND PLN.CD_TIPO_CONTRATO = TCN.CD_TIPO_CONTRATO AND PLN.CD_SEGMENTACAO = TSG.CD_SEGMENTACAO;
SELECT * FROM PLANO WHERE (SELECT NR_REG_PLANO_NTA FROM NOTA) = '999999999';
SELECT PLN.CD_OPER, PLN.SEQ_PLANO, PLN.NR_REG_PLANO, PLN.NM_PLANO, PLN.DT_REGISTRO, PLN.DT_SITUACAO,
    TAB.DE_ABRANGENCIA, TCN.DE_TIPO_CONTRATO, TSG.DE_SEGMENTACAO
FROM (((TB_Planos AS PLN INNER JOIN TA_Tipo_Contrato AS TCN ON (PLN.CD_TIPO_CONTRATO = TCN.CD_TIPO_CONTRATO))
  INNER JOIN TA_Tipo_Abrangencia AS TAB ON (PLN.CD_ABRANGENCIA = TAB.CD_ABRANGENCIA))
  INNER JOIN TA_Tipo_Segmentacao AS TSG ON (PLN.CD_SEGMENTACAO = TSG.CD_SEGMENTACAO))
WHERE PLN.NR_REG_PLANO = (SELECT NR_REG_PLANO_NTA FROM NOTA)
  AND NOT EXISTS (SELECT 1 FROM RL_PLANOS_NOTA_TECNICA RL WHERE RL.CD_OPER = PLN.CD_OPER
      AND RL.SEQ_PLANO = PLN.SEQ_PLANO AND RL.NR_REG_PLANO = PLN.NR_REG_PLANO AND RL.CD_NOTA = (SELECT CD_NOTA FROM NOTA));
SQL
}
export -f baseline_conciliation
measure conciliation fresh_copy "$bench" conciliation-lists "$work/job"
measure conciliation_base fresh_copy bash -c baseline_conciliation
# (o) The base update merging a regulator's package as large as the large Access file into the large
# demo, as qelm-cli update runs it (the start, the backup, every merge step in one transaction),
# against sqlite3 attaching the same package and running one INSERT OR REPLACE per table. The package
# is converted once, untimed, so both read the same SQLite file; both compact first.
if [ -n "$jet" ]; then
    mkdir -p "$work/pacote"
    "$build/qelm-cli" convert "$jet" "$work/pacote/RequinfoKDV.mdb" >/dev/null
    baseline_update() {
        sqlite3 "$work/job/Requinfo.mdb" "VACUUM INTO '$work/job/Requinfo.mdbx'"
        mv "$work/job/Requinfo.mdbx" "$work/job/Requinfo.mdb"
        {
            echo "ATTACH '$work/pacote/RequinfoKDV.mdb' AS p; BEGIN;"
            sqlite3 "$work/pacote/RequinfoKDV.mdb" "SELECT name FROM sqlite_master WHERE type = 'table'" |
                while read -r table; do
                    echo "INSERT OR REPLACE INTO main.\"$table\" SELECT * FROM p.\"$table\";"
                done
            echo "COMMIT;"
        } | sqlite3 "$work/job/Requinfo.mdb"
    }
    export -f baseline_update
    measure update fresh_copy "$build/qelm-cli" --data-dir "$work/job" update "$work/pacote/RequinfoKDV.mdb"
    measure update_base fresh_copy bash -c baseline_update
fi
# (o) The windows over the large demo, driven offscreen as a user would. The submission window's
# first check, from opening the folder to its ready list, as a whole process beside qelm-cli check;
# the preview of the establishment list, to its last page, beside the same report to PDF. Then the
# milliseconds each window over a large table takes to show its first screen (the preview: its
# first page, then its last), the median of each figure the job prints.
measure window_check fresh_copy env QT_QPA_PLATFORM=offscreen "$bench" window-check "$work/job"
measure preview_window fresh_copy env QT_QPA_PLATFORM=offscreen "$bench" preview-window "$work/job"
# The same preview over a copy of the large demo keeping its first 10,000 establishments: its peak
# memory beside the 100,000-row one's shows whether the preview's memory grows with the report.
mkdir -p "$work/tenth" "$work/job10k"
sqlite3 "$work/large/Requinfo.mdb" "VACUUM INTO '$work/tenth/Requinfo.mdb'"
sqlite3 "$work/tenth/Requinfo.mdb" "DELETE FROM TB_ESTAB_SAUDE WHERE ID_ESTB_SAUD NOT IN \
    (SELECT ID_ESTB_SAUD FROM TB_ESTAB_SAUDE ORDER BY ID_ESTB_SAUD LIMIT 10000); VACUUM;"
fresh_tenth() {
    rm -f "$work/job10k/Requinfo.mdbx"
    cp "$work/tenth/Requinfo.mdb" "$work/job10k/Requinfo.mdb"
}
measure preview_window_10k fresh_tenth env QT_QPA_PLATFORM=offscreen "$bench" preview-window "$work/job10k"
declare -A window_ms
window_times() { # JOB: sets window_ms[JOB] to the medians of the figures it prints
    : >"$work/ms"
    for _ in $(seq "$runs"); do
        fresh_copy
        QT_QPA_PLATFORM=offscreen "$bench" "$1" "$work/job" 2>/dev/null >>"$work/ms"
    done
    local figures
    figures="$(head -n 1 "$work/ms" | wc -w)"
    window_ms[$1]="$(for column in $(seq "$figures"); do
        awk -v c="$column" '{ print $c }' "$work/ms" | median
    done | tr '\n' ' ')"
    window_ms[$1]="${window_ms[$1]% }"
}
for job in window-check establishment-register plan-maintenance-window network-window lookup-window \
    plan-info-window preview-window; do
    window_times "$job"
done
# (l) The establishment import from a fixed-width file of 100,000 lines (one in twenty refused) into
# the small demo, as qelm-cli import-establishments runs it, against sqlite3 .import of the rows its
# good lines become into the same table. Both compact first; the first start has already upgraded
# the demo (its document index included). Then a file of 1,000,000 bad lines, for its peak memory
# (no baseline).
"$build/qelm-cli" demo "$work/small" >/dev/null
"$build/qelm-cli" --data-dir "$work/small" info >/dev/null
"$bench" import-file 100000 "$work/estab.txt" "$work/estab.csv"
mkdir -p "$work/import"
fresh_small() {
    rm -f "$work/import/Requinfo.mdbx"
    cp "$work/small/Requinfo.mdb" "$work/import/Requinfo.mdb"
}
baseline_import() {
    sqlite3 "$work/import/Requinfo.mdb" "VACUUM INTO '$work/import/Requinfo.mdbx'"
    mv "$work/import/Requinfo.mdbx" "$work/import/Requinfo.mdb"
    sqlite3 "$work/import/Requinfo.mdb" ".import --csv $work/estab.csv TB_Estab_Saude"
}
export -f baseline_import
measure import fresh_small "$build/qelm-cli" --data-dir "$work/import" import-establishments "$work/estab.txt"
measure import_base fresh_small bash -c baseline_import
awk 'BEGIN { for (i = 0; i < 1000000; i++) print "linha sem nenhum campo valido" }' >"$work/ruins.txt"
fresh_small
/usr/bin/time -f "%e %M" -o "$work/bad-time" "$build/qelm-cli" --data-dir "$work/import" import-establishments \
    "$work/ruins.txt" >/dev/null 2>&1 || true
read -r bad_wall bad_rss < <(tail -n 1 "$work/bad-time")
fresh_copy
links_created="$("$bench" link-network "$work/job")"
fresh_copy
adaptation_rows="$("$bench" adaptation-list "$work/job")"
maintenance_rows="$("$bench" maintenance-list "$work/job")"
fresh_copy
largest_plan="$("$bench" plan-info "$work/job")"

mb() { awk -v k="$1" 'BEGIN { printf "%.0f MB", k / 1024 }'; }
# printf pads by bytes; these pad by characters, for the accented labels.
left() { printf "%s%*s" "$1" $(($2 - ${#1})) ""; }
right() { printf "%*s%s" $(($2 - ${#1})) "" "$1"; }
line() { # seven cells: task, Qelm, baseline, ratio, memory Qelm, memory baseline, target
    echo "$(left "$1" 34)$(right "$2" 10)$(right "$3" 10)$(right "$4" 8)$(right "$5" 11)$(right "$6" 11)   $7"
}
row() { # JOB LABEL [MAX_RATIO [MAX_MB]]
    row_against "$1" "$1_base" "${@:2}"
}
row_against() { # JOB BASELINE LABEL [MAX_RATIO [MAX_MB]]
    local job="$1" base="$2"
    shift 2
    set -- "$job" "$@"
    local ratio target=""
    ratio="$(awk -v a="${wall[$1]}" -v b="${wall[$base]}" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')"
    if [ -n "${3:-}" ]; then
        target="razão ≤ $3×${4:+, memória < $4 MB}: "
        target+="$(awk -v r="$ratio" -v max="$3" -v kib="${rss[$1]}" -v mb="${4:-0}" \
            'BEGIN { print (r <= max && (mb == 0 || kib < mb * 1024)) ? "atendida" : "NÃO atendida" }')"
    fi
    line "$2" "${wall[$1]} s" "${wall[$base]} s" "$ratio×" "$(mb "${rss[$1]}")" "$(mb "${rss[$base]}")" "$target"
}
echo
echo "Mediana de $runs execuções; Qelm ao lado da linha de base em SQLite puro."
line "tarefa" "Qelm" "base" "razão" "mem. Qelm" "mem. base" "meta"
if [ -n "$jet" ]; then
    row convert "conversão do Access grande" 1.5 150
else
    echo "conversão do Access grande: não medida (defina QELM_JET_LARGE com um arquivo Access grande)"
fi
row compact "compactação da demo grande" 1.2
row compact_free "compactação, com páginas livres" 1.2
row_against compact old_start "compactação × como era (sqlite3)"
row_against compact_free old_start_free "idem, páginas livres × como era"
row open "abertura + registro da operadora" 2
row_against open compact_base "início com verificação × VACUUM" 1.5
row_against check_file compact_base "verificação do arquivo × VACUUM"
row_against check_file check_quick "integrity_check × quick_check"
row report "relatório PDF de estabelecimentos" 2 300
row check "primeira crítica do envio" 1.5 300
row generate "geração do arquivo de envio" 1.5 300
row validate "validação do arquivo de envio" 3 50
row_against validate_work validate_base "validação, só o trabalho × wc -l" 2
row record "registro do protocolo nos planos" 3
row adaptation "lista de planos a adequar" 3
row maintenance "lista da manutenção de planos" 3
row plan_info "informações do maior plano" 3
row link "vínculo 1.000 estab. × 100 planos" 2
row import "importação de 100.000 estabelecimentos" 2 150
row statement "demonstrativo de pagamentos" 3
row conciliation "listas da conciliação de notas" 3
row_against window_check check "primeira crítica na janela de envio" 1.3 300
row_against preview_window report "prévia dos estabelecimentos, completa"
row_against report_html report_base "relatório HTML de estabelecimentos"
echo "$(left "prévia: memória na última página, 10.000 × 100.000 linhas" 60)$(right "$(mb "${rss[preview_window_10k]}")" 8)$(right "$(mb "${rss[preview_window]}")" 8)   meta < 150 MB e estável: $(awk -v a="${rss[preview_window_10k]}" -v b="${rss[preview_window]}" 'BEGIN { print (b < 150 * 1024 && b < a * 1.2) ? "atendida" : "NÃO atendida" }')"
echo
echo "Janelas sobre a demo grande (offscreen), mediana em ms; meta: primeira tela em menos de 1.000 ms."
window_line() { # LABEL MILLISECONDS [TARGET_MS]
    local target=""
    if [ -n "${3:-}" ]; then
        target="< $3 ms: $(awk -v ms="$2" -v max="$3" 'BEGIN { print (ms < max) ? "atendida" : "NÃO atendida" }')"
    fi
    echo "$(left "$1" 60)$(right "$2 ms" 10)   $target"
}
window_line "janela de envio: abertura até a lista criticada" "${window_ms[window-check]}"
window_line "cadastro de estabelecimentos: primeiro registro" "${window_ms[establishment-register]}" 1000
window_line "manutenção de planos: primeira tela" "${window_ms[plan-maintenance-window]}" 1000
window_line "manutenção de rede: primeira tela" "${window_ms[network-window]}" 1000
window_line "consulta de estabelecimentos: primeira tela" "${window_ms[lookup-window]}" 1000
window_line "informações do maior plano: primeira tela" "${window_ms[plan-info-window]}" 1000
read -r preview_first preview_last <<<"${window_ms[preview-window]}"
window_line "prévia dos estabelecimentos: primeira página" "$preview_first" 1000
window_line "prévia dos estabelecimentos: última página" "$preview_last"
if [ -n "$jet" ]; then
    row update "atualização de base (mesclagem)" 3 200
else
    echo "atualização de base: não medida (defina QELM_JET_LARGE com um arquivo Access grande)"
fi
echo
printf "Geração da demo grande (qelm-cli demo --large, uma vez): %.2f s, %s de pico, arquivo de %s\n" \
    "$demo_wall" "$(mb "$demo_rss")" "$(mb "$(($(stat -c %s "$work/large/Requinfo.mdb") / 1024))")"
printf "HTML dos estabelecimentos: %s arquivo(s), o maior de %s" "$html_files" \
    "$(awk -v b="$html_largest" 'BEGIN { printf "%.1f MB", b / 1048576 }')"
if [ -n "$html_browser" ]; then
    printf "; aberto e desenhado pelo chromium sem janela em %s s\n" "$html_browser"
else
    printf " (chromium não instalado: abertura no navegador não medida)\n"
fi
printf "Arquivo de envio validado: %s linhas, %s\n" "$(wc -l <"$sent_file")" \
    "$(mb "$(($(stat -c %s "$sent_file") / 1024))")"
echo "Planos na lista de adequação da demo grande: $adaptation_rows"
echo "Planos na lista da manutenção de planos da demo grande: $maintenance_rows"
echo "Maior plano da demo grande: $largest_plan"
echo "Vínculos criados pela manutenção de rede (1.000 estabelecimentos × 100 planos): $links_created"
printf "Importação de 1.000.000 de linhas recusadas: %.2f s, %s de pico\n" "$bad_wall" "$(mb "$bad_rss")"
