/*
 * Builds a one-sheet XLS file in memory and can write it to disk. The cell methods only collect
 * texts, values, formats and XF numbers in lists; workbook() later turns the lists into BIFF8
 * records, a globals part followed by the sheet part. gerar() pads that stream if it is short and
 * documentoComposto() wraps it in the container. The two halves are linked by position: the XF and
 * shared string numbers stored with a cell must match the order in which workbook() writes those
 * records.
 */
#include "ui/framework/Biff8.h"

#include "host/Erro.h"

#include <QFile>
#include <QHash>
#include <cstring>

namespace reinf::ui {

namespace {

// Little-endian writers.
void u8(QByteArray &b, quint8 v) {
    b.append(char(v));
}
void u16(QByteArray &b, quint16 v) {
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}
void u32(QByteArray &b, quint32 v) {
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}
// The bits are copied to an integer and shifted out, so the file gets little-endian bytes whatever
// the host's order.
void f64(QByteArray &b, double v) {
    quint64 x;
    std::memcpy(&x, &v, 8);
    for (int i = 0; i < 8; ++i)
        b.append(char((x >> (8 * i)) & 0xFF));
}
void utf16(QByteArray &b, const QString &s) {
    for (QChar c : s)
        u16(b, c.unicode());
}

// A BIFF record is type, payload size and payload. Data above the BIFF8 limit of 8224 bytes must
// be split by the caller, as workbook() does with the shared strings.
void registro(QByteArray &out, quint16 tipo, const QByteArray &dados) {
    u16(out, tipo);
    u16(out, quint16(dados.size()));
    out.append(dados);
}

// A string with a 16-bit length and the UTF-16 flag (XLUnicodeString).
QByteArray textoLongo(const QString &s) {
    // The length counts UTF-16 units, not bytes: "abc" gives a length of 3, one flag byte and six
    // bytes of text, 9 bytes in all.
    QByteArray b;
    u16(b, quint16(s.size()));
    u8(b, 0x01);
    utf16(b, s);
    return b;
}
// The same with an 8-bit length (ShortXLUnicodeString).
QByteArray textoCurto(const QString &s) {
    // The count must fit in one byte; callers pass the font name and a sheet name cut to 31 units.
    QByteArray b;
    u8(b, quint8(s.size()));
    u8(b, 0x01);
    utf16(b, s);
    return b;
}

// Record type numbers. The underscore in EOF_ keeps it apart from the EOF macro of the C library.
constexpr quint16 BOF = 0x0809, EOF_ = 0x000A, CODEPAGE = 0x0042, WINDOW1 = 0x003D, FONT = 0x0031,
                  FORMAT = 0x041E, XF = 0x00E0, STYLE = 0x0293, BOUNDSHEET = 0x0085, SST = 0x00FC,
                  CONTINUE = 0x003C, DIMENSIONS = 0x0200, WINDOW2 = 0x023E, LABELSST = 0x00FD,
                  NUMBER = 0x0203, DATEMODE = 0x0022, COLINFO = 0x007D;
// Largest payload of one record, without its 4-byte header.
constexpr int LIMITE_REGISTRO = 8224;

QByteArray bof(quint16 tipo) {
    QByteArray b;
    u16(b, 0x0600);
    u16(b, tipo);
    u16(b, 0x0DBB);
    u16(b, 0x07CC);
    u32(b, 0);
    u32(b, 0x06);
    return b;
}

QByteArray fonte(bool negrito) {
    QByteArray b;
    u16(b, 200);                 // height in twips (10 pt)
    u16(b, 0);                   // attributes
    u16(b, 0x7FFF);              // colour: automatic
    u16(b, negrito ? 700 : 400); // weight
    u16(b, 0);                   // escapement
    u8(b, 0);                    // underline
    u8(b, 0);                    // family
    u8(b, 0);                    // character set
    u8(b, 0);                    // reserved
    b.append(textoCurto(QStringLiteral("Arial")));
    return b;
}

// fonte is a font index, which skips 4; formato is 0 for General or the number of a FORMAT record.
// Cell XFs name style XF 0 as their parent.
QByteArray xf(quint16 fonte, quint16 formato, bool estilo) {
    QByteArray b;
    u16(b, fonte);
    u16(b, formato);
    // type and protection: locked; style XFs carry 0xFFF4 (parent = none)
    u16(b, estilo ? 0xFFF5 : 0x0001);
    u8(b, 0x20);                 // alignment: general, bottom
    u8(b, 0);                    // rotation
    u8(b, 0);                    // indentation
    u8(b, estilo ? 0x00 : 0xFC); // used attributes (cell XF: all its own)
    u32(b, 0);                   // borders
    u32(b, 0);                   // border colours
    u16(b, 0x20C0);              // pattern colours: automatic
    return b;
}

} // namespace

TPlanilhaBiff8::TPlanilhaBiff8(QString nomePlanilha) : FNome(std::move(nomePlanilha)) {}

// A repeated code returns its first index, so many cells can share one FORMAT and one XF record.
// numero() expects this zero-based index.
int TPlanilhaBiff8::formatoNumero(const QString &codigo) {
    for (size_t i = 0; i < FFormatos.size(); ++i)
        if (FFormatos[i] == codigo)
            return int(i);
    FFormatos.push_back(codigo);
    return int(FFormatos.size()) - 1;
}

// A repeated text gets a new shared string on each call. The position limits are checked later, in
// workbook().
void TPlanilhaBiff8::texto(int linha, int coluna, const QString &valor, bool negrito) {
    FTextos.push_back(valor);
    FCelulas.push_back(
        {linha, coluna, Celula::Texto, int(FTextos.size()) - 1, 0, negrito ? 16 : 15});
}

// A negative formato selects the default cell XF 15. Otherwise the index is moved past the fixed
// XFs: the second registered code has index 1 and lands on XF 19, which workbook() pairs with
// number format 166.
void TPlanilhaBiff8::numero(int linha, int coluna, double valor, int formato) {
    FCelulas.push_back({linha, coluna, Celula::Numero, -1, valor, formato < 0 ? 15 : 18 + formato});
}

void TPlanilhaBiff8::data(int linha, int coluna, const QDate &valor) {
    // Counting from 30 December 1899 matches Excel's serials from March 1900 on, since Excel
    // counts a 29 February 1900 that did not exist: 1 March 1900 gives 61.
    const double serial = double(QDate(1899, 12, 30).daysTo(valor));
    FCelulas.push_back({linha, coluna, Celula::Data, -1, serial, 17});
}

QByteArray TPlanilhaBiff8::workbook() const {
    // Starting at -1 makes an empty sheet report zero rows and columns and write no COLINFO
    // records.
    int ultimaLinha = -1, ultimaColuna = -1;
    for (const Celula &c : FCelulas) {
        // Indexes are zero-based, so 65535 and 255 are the last to pass. Without the check, row
        // 65536 would wrap to 0 in the 16-bit row field.
        if (c.linha >= MAX_LINHAS || c.coluna >= MAX_COLUNAS)
            throw Erro(QStringLiteral("O formato XLS comporta no máximo %1 linhas e %2 colunas: "
                                      "exporte para XLSX.")
                           .arg(MAX_LINHAS)
                           .arg(MAX_COLUNAS));
        ultimaLinha = std::max(ultimaLinha, c.linha);
        ultimaColuna = std::max(ultimaColuna, c.coluna);
    }
    // ---- workbook globals
    QByteArray g;
    registro(g, BOF, bof(0x0005));
    {
        QByteArray b;
        u16(b, 1200); // UTF-16
        registro(g, CODEPAGE, b);
    }
    {
        QByteArray b;
        u16(b, 0);
        u16(b, 0);
        u16(b, 0x4000);
        u16(b, 0x2000);
        u16(b, 0x0038);
        u16(b, 0);
        u16(b, 0);
        u16(b, 1);
        u16(b, 0x0258);
        registro(g, WINDOW1, b);
    }
    {
        QByteArray b;
        // Must agree with data(), which computes its serials for this date system.
        u16(b, 0); // 1900 date system
        registro(g, DATEMODE, b);
    }
    // fonts 0-3 regular (index 4 does not exist in this format), 5 bold
    for (int i = 0; i < 4; ++i)
        registro(g, FONT, fonte(false));
    registro(g, FONT, fonte(true));
    // number formats: 164 = date, 165.. custom
    {
        QByteArray b;
        u16(b, 164);
        b.append(textoLongo(QStringLiteral("dd/mm/yyyy")));
        registro(g, FORMAT, b);
        for (size_t i = 0; i < FFormatos.size(); ++i) {
            QByteArray f;
            u16(f, quint16(165 + i));
            f.append(textoLongo(FFormatos[i]));
            registro(g, FORMAT, f);
        }
    }
    // XF 0-14 style records, 15 default cell, 16 bold, 17 date, 18.. numbers
    for (int i = 0; i < 15; ++i)
        registro(g, XF, xf(0, 0, true));
    // Cells hold 15, 16, 17 and 18 + i as plain positions in this sequence, so an XF inserted
    // before these would give existing cells the wrong look.
    registro(g, XF, xf(0, 0, false));
    registro(g, XF, xf(5, 0, false)); // the fifth font record has index 5
    registro(g, XF, xf(0, 164, false));
    for (size_t i = 0; i < FFormatos.size(); ++i)
        registro(g, XF, xf(0, quint16(165 + i), false));
    {
        QByteArray b;
        u16(b, 0x8000); // built-in style "Normal" on XF 0
        u8(b, 0);
        u8(b, 0xFF);
        registro(g, STYLE, b);
    }
    // Kept because the sheet's offset is known only once the globals are complete.
    const int posBoundsheet = int(g.size());
    {
        QByteArray b;
        u32(b, 0); // offset of the sheet's BOF, filled in below
        u8(b, 0);  // visible
        u8(b, 0);  // worksheet
        b.append(textoCurto(FNome.left(31)));
        registro(g, BOUNDSHEET, b);
    }
    // shared strings, split into CONTINUE records at the size limit; a string
    // cut in two repeats its flags byte at the start of the continuation
    {
        // The first part becomes the SST payload, the others CONTINUE payloads. Total and distinct
        // counts are equal because texto() stores one string per cell.
        std::vector<QByteArray> partes(1);
        u32(partes[0], quint32(FTextos.size()));
        u32(partes[0], quint32(FTextos.size()));
        for (const QString &s : FTextos) {
            // header (length + flags) never split
            if (partes.back().size() + 3 > LIMITE_REGISTRO)
                partes.emplace_back();
            // This length must equal that of t below, or a reader would lose its place in the
            // table. Text past Excel's limit of 32767 characters per cell is dropped.
            u16(partes.back(), quint16(std::min<qsizetype>(s.size(), 32767)));
            u8(partes.back(), 0x01);
            const QString t = s.left(32767);
            int i = 0;
            while (i < t.size()) {
                // Room in whole characters, so no UTF-16 unit is split. If the first string has
                // 5000 characters, the part holds 11 bytes and takes 4106 of them, reaching 8223
                // bytes; the odd byte left fits none, and the other 894 open a new part.
                int cabem = int((LIMITE_REGISTRO - partes.back().size()) / 2);
                if (cabem <= 0) {
                    partes.emplace_back();
                    u8(partes.back(), 0x01);
                    cabem = int((LIMITE_REGISTRO - 1) / 2);
                }
                const int n = std::min<int>(cabem, int(t.size()) - i);
                utf16(partes.back(), t.mid(i, n));
                i += n;
            }
        }
        registro(g, SST, partes[0]);
        for (size_t i = 1; i < partes.size(); ++i)
            registro(g, CONTINUE, partes[i]);
    }
    registro(g, EOF_, {});

    // ---- the sheet
    QByteArray s;
    registro(s, BOF, bof(0x0010));
    {
        QByteArray b;
        u32(b, 0);
        // The end of the range is one past the last used index; a full sheet gives 65536, which
        // needs the 32-bit field.
        u32(b, quint32(ultimaLinha + 1));
        u16(b, 0);
        u16(b, quint16(ultimaColuna + 1));
        u16(b, 0);
        registro(s, DIMENSIONS, b);
    }
    for (int c = 0; c <= ultimaColuna; ++c) {
        QByteArray b;
        u16(b, quint16(c));
        u16(b, quint16(c));
        u16(b, 16 * 256); // 16 characters
        u16(b, 15);
        u16(b, 0);
        u16(b, 0);
        registro(s, COLINFO, b);
    }
    for (const Celula &c : FCelulas) {
        QByteArray b;
        u16(b, quint16(c.linha));
        u16(b, quint16(c.coluna));
        u16(b, quint16(c.xf));
        // Dates take the number branch too; XF 17 alone makes their serial show as a date.
        if (c.tipo == Celula::Texto) {
            u32(b, quint32(c.indiceTexto));
            registro(s, LABELSST, b);
        } else {
            f64(b, c.valor);
            registro(s, NUMBER, b);
        }
    }
    {
        QByteArray b;
        u16(b, 0x06B6);
        u16(b, 0);
        u16(b, 0);
        u16(b, 0x40); // grid line colour index
        u16(b, 0);
        u16(b, 0);
        u16(b, 0);
        u32(b, 0);
        registro(s, WINDOW2, b);
    }
    registro(s, EOF_, {});

    // The sheet follows the globals directly, so its BOF starts at the size of g. Overwriting the
    // four bytes in place keeps that size valid.
    const quint32 offsetPlanilha = quint32(g.size());
    // BOUNDSHEET: record header (4 bytes) then the offset
    for (int i = 0; i < 4; ++i)
        g[posBoundsheet + 4 + i] = char((offsetPlanilha >> (8 * i)) & 0xFF);
    return g + s;
}

QByteArray TPlanilhaBiff8::gerar() const {
    QByteArray wb = workbook();
    // streams under 4096 bytes would go to the mini stream: keep it a normal one
    if (wb.size() < 4096)
        wb.append(QByteArray(4096 - wb.size(), '\0'));
    // The padding lies after the sheet's EOF record and counts in the stream size stored in the
    // directory.
    return documentoComposto(QStringLiteral("Workbook"), wb);
}

void TPlanilhaBiff8::salvar(const QString &arquivo) const {
    // Generated before the file is opened, so a sheet beyond the limits raises while an existing
    // file is still intact.
    const QByteArray dados = gerar();
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(dados) != dados.size())
        throw Erro(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                       .arg(arquivo, f.errorString()));
}

// ---------------------------------------------------------------- container

QByteArray documentoComposto(const QString &nomeStream, const QByteArray &conteudo) {
    constexpr quint32 SETOR = 512, FIM = 0xFFFFFFFE, LIVRE = 0xFFFFFFFF, SETOR_FAT = 0xFFFFFFFD,
                      SETOR_DIFAT = 0xFFFFFFFC, SEM_STREAM = 0xFFFFFFFF;
    const quint32 setoresDados = quint32((conteudo.size() + SETOR - 1) / SETOR);
    const quint32 setoresDir = 1;
    // FAT sectors needed (each holds 128 entries), with DIFAT sectors when more
    // than the 109 the header holds
    quint32 fat = 1, difat = 0;
    // The FAT also describes its own sectors and those of the DIFAT, so its size is found by
    // repetition. With 200 data sectors, one FAT sector gives a total of 202 and needs 2; two give
    // 203, still 2, and the loop ends.
    for (;;) {
        difat = fat > 109 ? (fat - 109 + 126) / 127 : 0;
        const quint32 total = setoresDados + setoresDir + fat + difat;
        const quint32 precisa = (total + 127) / 128;
        if (precisa <= fat)
            break;
        fat = precisa;
    }
    // Sector numbers start after the header. A stream of 4096 bytes takes sectors 0 to 7, the
    // directory 8 and the FAT 9, which with the header makes 5632 bytes.
    const quint32 primeiroDir = setoresDados;
    const quint32 primeiroFat = primeiroDir + setoresDir;
    const quint32 primeiroDifat = primeiroFat + fat;
    const quint32 totalSetores = primeiroDifat + difat;

    // One entry per sector, naming the next in its chain. Entries past the last sector stay LIVRE
    // and fill up the FAT.
    std::vector<quint32> tabela(size_t(fat) * 128, LIVRE);
    for (quint32 i = 0; i < setoresDados; ++i)
        tabela[i] = i + 1 < setoresDados ? i + 1 : FIM;
    tabela[primeiroDir] = FIM;
    for (quint32 i = 0; i < fat; ++i)
        tabela[primeiroFat + i] = SETOR_FAT;
    for (quint32 i = 0; i < difat; ++i)
        tabela[primeiroDifat + i] = SETOR_DIFAT;

    QByteArray h;
    h.append(QByteArray::fromHex("D0CF11E0A1B11AE1"));
    h.append(QByteArray(16, '\0'));
    u16(h, 0x003E);
    u16(h, 0x0003);
    u16(h, 0xFFFE);
    u16(h, 9); // 512-byte sectors
    u16(h, 6); // 64-byte mini sectors
    h.append(QByteArray(6, '\0'));
    u32(h, 0); // directory sectors (0 for version 3)
    u32(h, fat);
    u32(h, primeiroDir);
    u32(h, 0);
    u32(h, 4096);
    u32(h, FIM); // no mini FAT
    u32(h, 0);
    u32(h, difat ? primeiroDifat : FIM);
    u32(h, difat);
    for (quint32 i = 0; i < 109; ++i)
        u32(h, i < fat ? primeiroFat + i : LIVRE);

    QByteArray out = h;
    out.append(conteudo);
    out.append(QByteArray(qsizetype(setoresDados) * SETOR - conteudo.size(), '\0'));

    // Appends one 128-byte entry. The name field has 64 bytes including a final zero, so nome may
    // have at most 31 characters; the length counts bytes with that zero, 18 for "Workbook".
    auto entrada = [&](QByteArray &d, const QString &nome, quint8 tipo, quint32 filho,
                       quint32 inicio, quint32 tamanho) {
        QByteArray e;
        utf16(e, nome);
        u16(e, 0);
        e.append(QByteArray(64 - e.size(), '\0'));
        u16(e, quint16((nome.size() + 1) * 2));
        u8(e, tipo);
        u8(e, 1); // black
        u32(e, SEM_STREAM);
        u32(e, SEM_STREAM);
        u32(e, filho);
        e.append(QByteArray(16, '\0')); // class id
        u32(e, 0);                      // state bits
        e.append(QByteArray(16, '\0')); // times
        u32(e, inicio);
        u32(e, tamanho);
        u32(e, 0);
        d.append(e);
    };
    QByteArray dir;
    // Entries are linked by index: the root's child 1 is the stream entry added next, so the order
    // of these calls matters.
    entrada(dir, QStringLiteral("Root Entry"), 5, 1, FIM, 0);
    entrada(dir, nomeStream, 2, SEM_STREAM, 0, quint32(conteudo.size()));
    while (dir.size() < qsizetype(SETOR)) {
        QByteArray vazio(128, '\0');
        for (int i = 68; i < 80; ++i)
            vazio[i] = char(0xFF); // left, right, child: none
        dir.append(vazio);
    }
    out.append(dir);
    for (quint32 v : tabela)
        u32(out, v);
    // DIFAT sectors: 127 FAT sector numbers and the next DIFAT sector
    quint32 proximoFat = 109;
    for (quint32 d = 0; d < difat; ++d) {
        for (int i = 0; i < 127; ++i, ++proximoFat)
            u32(out, proximoFat < fat ? primeiroFat + proximoFat : LIVRE);
        u32(out, d + 1 < difat ? primeiroDifat + d + 1 : FIM);
    }
    Q_ASSERT(out.size() == qsizetype(SETOR) * (totalSetores + 1));
    return out;
}

} // namespace reinf::ui
