#!/usr/bin/python3
# Reads back a spreadsheet written by the export and prints what a test checks, as JSON:
# for .xls through xlrd, for .xlsx from the package's own XML parts (zip + XML).
import json
import re
import sys
import zipfile
import xml.etree.ElementTree as ET


def celulas_xls(caminho, linhas):
    import xlrd
    livro = xlrd.open_workbook(caminho, formatting_info=True)
    folha = livro.sheet_by_index(0)
    tipos = {xlrd.XL_CELL_TEXT: "texto", xlrd.XL_CELL_NUMBER: "numero", xlrd.XL_CELL_DATE: "data",
             xlrd.XL_CELL_EMPTY: "vazia", xlrd.XL_CELL_BLANK: "vazia"}
    saida = {"folha": folha.name, "linhas": folha.nrows, "celulas": {}, "fontes": [],
             "mescladas": [list(m) for m in folha.merged_cells]}
    for r in linhas:
        if r >= folha.nrows:
            continue
        for c in range(folha.ncols):
            cel = folha.cell(r, c)
            xf = livro.xf_list[cel.xf_index]
            fmt = livro.format_map[xf.format_key].format_str
            valor = cel.value
            if cel.ctype == xlrd.XL_CELL_DATE:
                valor = "%04d-%02d-%02d" % xlrd.xldate_as_tuple(cel.value, livro.datemode)[:3]
            saida["celulas"]["%d,%d" % (r, c)] = {"tipo": tipos.get(cel.ctype, "outro"), "valor": valor,
                                                   "formato": fmt, "fonte": livro.font_list[xf.font_index].name,
                                                   "negrito": bool(livro.font_list[xf.font_index].bold)}
    return saida


def celulas_xlsx(caminho, linhas):
    ns = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}
    z = zipfile.ZipFile(caminho)
    estilos = ET.fromstring(z.read("xl/styles.xml"))
    formatos = {int(f.get("numFmtId")): f.get("formatCode") for f in estilos.iterfind("m:numFmts/m:numFmt", ns)}
    fontes = [f.find("m:name", ns).get("val") for f in estilos.iterfind("m:fonts/m:font", ns)]
    xfs = [(int(x.get("numFmtId", "0")), int(x.get("fontId", "0"))) for x in estilos.iterfind("m:cellXfs/m:xf", ns)]
    folha = ET.fromstring(z.read("xl/worksheets/sheet1.xml"))
    livro = ET.fromstring(z.read("xl/workbook.xml"))
    saida = {"folha": livro.find("m:sheets/m:sheet", ns).get("name"), "celulas": {},
             "mescladas": [m.get("ref") for m in folha.iterfind("m:mergeCells/m:mergeCell", ns)],
             "escala": folha.find("m:pageSetup", ns).get("scale"),
             "centrada": folha.find("m:printOptions", ns).get("horizontalCentered"),
             "margens": folha.find("m:pageMargins", ns).attrib, "linhas": 0,
             "fontePadrao": fontes[0], "tamanhoPadrao": estilos.find("m:fonts/m:font/m:sz", ns).get("val"),
             # float() refuses a decimal comma: a width written in a locale's notation fails here.
             "larguras": [float(c.get("width")) for c in folha.iterfind("m:cols/m:col", ns)]}
    for margem in saida["margens"].values():
        float(margem)
    for linha in folha.iterfind("m:sheetData/m:row", ns):
        r = int(linha.get("r")) - 1
        saida["linhas"] = max(saida["linhas"], r + 1)
        if r not in linhas:
            continue
        for cel in linha.iterfind("m:c", ns):
            letras = re.match(r"[A-Z]+", cel.get("r")).group(0)
            c = 0
            for l in letras:
                c = c * 26 + ord(l) - 64
            fmt_id, fonte_id = xfs[int(cel.get("s", "0"))]
            t = cel.get("t")
            if t == "inlineStr":
                tipo, valor = "texto", "".join(cel.find("m:is", ns).itertext())
            elif t == "s":
                tipo, valor = "texto", "?"
            elif cel.find("m:v", ns) is not None:
                tipo, valor = "numero", float(cel.find("m:v", ns).text)
            else:
                tipo, valor = "vazia", ""
            saida["celulas"]["%d,%d" % (r, c - 1)] = {"tipo": tipo, "valor": valor,
                                                       "formato": formatos.get(fmt_id, "builtin%d" % fmt_id),
                                                       "fonte": fontes[fonte_id]}
    return saida


caminho = sys.argv[1]
linhas = [int(x) for x in sys.argv[2].split(",")] if len(sys.argv) > 2 else [0, 3, 4]
leitor = celulas_xls if caminho.lower().endswith(".xls") else celulas_xlsx
print(json.dumps(leitor(caminho, linhas)))
