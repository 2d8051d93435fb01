#!/usr/bin/env python3
"""fenrik-views --report as a reader of its files sees them.

The tables of report.pdf (pdftotext -layout) are parsed back and every number
of Truss.csv is found in its table, rounded to five significant digits from
the double its text reads as, 0 below 1e-9 of the largest of its column (x and
z of a quantity count as one column), never "-0"; the reactions only at the
supported directions and the equilibrium line's sums; a full-capacity model's
tables go on over pages under their heading again. With --latex, report.tex
is typeset with latex (then dvips), pdflatex and lualatex (a Japanese one with
lualatex), without errors or overfull boxes, and its text holds the numbers
of the PDF.

    report_test.py FENRIK_VIEWS FENRIK_BATCH EXAMPLES_DIR VARIANTS_SCRIPT [--latex LATEX_DIR]
"""
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unicodedata
import decimal
import glob
import html

VIEWS, BATCH, EXAMPLES, VARIANTS = sys.argv[1:5]
LATEX_DIR = sys.argv[6] if len(sys.argv) > 6 and sys.argv[5] == '--latex' else None

failures = []


def fail(message):
    print('FAIL: ' + message)
    failures.append(message)


CAPTIONS = {
    'en': {'nodes': 'Nodes', 'members': 'Members', 'displacements': 'Displacements',
           'forces': 'Member forces and stresses (tension positive)',
           'reactions': 'Reactions (at the supported directions only)',
           'continued': ' (continued)'},
    'ja': {'nodes': '節点', 'members': '部材', 'displacements': '節点変位',
           'forces': '部材の軸力と応力度（引張を正）',
           'reactions': '支点反力（固定された方向のみ）', 'continued': '（続き）'},
}
NONE = '\u2014'


# --- Truss.csv as its text reads ---------------------------------------------

def numbers(line):
    """The numbers of a line: each comma field whose text up to a blank is one."""
    found = []
    for field in line.split(','):
        words = field.split()
        if not words:
            continue
        try:
            found.append(float(words[0].replace('D', 'E')))
        except ValueError:
            pass
    return found


def read_report(path):
    with open(path, 'rb') as f:
        lines = f.read().decode('latin-1').split('\r\n')
    n, e = (int(v) for v in numbers(lines[6])[:2])
    r = {'nodes': [], 'elements': [], 'fixed': [], 'loads': []}
    at = 9
    for i in range(n):
        r['nodes'].append(numbers(lines[at + i])[1:3])
    at += n + 1
    for i in range(e):
        v = numbers(lines[at + i])
        r['elements'].append((int(v[1]), int(v[2]), v[3], v[4], v[5]))
    at += e + 1
    for i in range(int(numbers(lines[at])[0])):
        line = lines[at + 1 + i]
        r['fixed'].append((int(numbers(line)[0]), 'x' if line.strip().startswith('x') else 'z'))
    at += 1 + len(r['fixed']) + 1
    for i in range(int(numbers(lines[at])[0])):
        line = lines[at + 1 + i]
        v = numbers(line)
        r['loads'].append((int(v[0]), 'x' if line.strip().startswith('x') else 'z', v[1]))
    at += 1 + len(r['loads']) + 1
    assert lines[at].strip() == '--- Results ---', lines[at]
    at += 3
    r['displacements'] = [numbers(lines[at + i])[1:3] for i in range(n)]
    at += n + 3
    r['members'] = [numbers(lines[at + i])[1:3] for i in range(e)]
    at += e + 3
    r['reactions'] = [numbers(lines[at + i])[1:3] for i in range(n)]
    return r


def rounded(v, largest):
    """What the report prints for v, as a double: five significant digits,
    but from 1e5 on the whole number (never rounded left of the point)."""
    if v == 0 or abs(v) < 1e-9 * largest:
        return 0.0
    five = float('%.4e' % v)
    if 1e5 <= abs(five) < 1e21:
        return float(round(v))  # to the even unit on the exact double, as printed
    return five


def printed_sum(values):
    """The exact sum of the numbers as printed."""
    return float(sum((decimal.Decimal(repr(v)) for v in values), decimal.Decimal(0)))


def largest(*columns):
    return max([abs(v) for c in columns for v in c if v is not None] + [0])


def expected_tables(r):
    """Per table, its rows as (item, [cell value or None or text])."""
    n = len(r['nodes'])
    fixed = set(r['fixed'])
    loads = {}
    for node, d, v in r['loads']:
        loads[(node, d)] = loads.get((node, d), 0) + v
    t = {}
    x = [p[0] for p in r['nodes']]
    z = [p[1] for p in r['nodes']]
    lx = [loads.get((i + 1, 'x')) for i in range(n)]
    lz = [loads.get((i + 1, 'z')) for i in range(n)]
    g, gl = largest(x, z), largest(lx, lz)
    t['nodes'] = [[rounded(x[i], g), rounded(z[i], g), None, None,
                   None if lx[i] is None else rounded(lx[i], gl),
                   None if lz[i] is None else rounded(lz[i], gl)] for i in range(n)]
    lengths = [math.hypot(r['nodes'][b - 1][0] - r['nodes'][a - 1][0],
                          r['nodes'][b - 1][1] - r['nodes'][a - 1][1])
               for a, b, *_ in r['elements']]
    cols = [lengths] + [[el[k] for el in r['elements']] for k in (2, 3, 4)]
    big = [largest(c) for c in cols]
    t['members'] = [[el[0], el[1]] + [rounded(cols[k][i], big[k]) for k in range(4)]
                    for i, el in enumerate(r['elements'])]
    ux = [d[0] for d in r['displacements']]
    uz = [d[1] for d in r['displacements']]
    u = [math.hypot(a, b) for a, b in zip(ux, uz)]
    g = largest(ux, uz, u)
    t['displacements'] = [[rounded(ux[i], g), rounded(uz[i], g), rounded(u[i], g)]
                          for i in range(n)]
    f = [m[0] for m in r['members']]
    s = [m[1] for m in r['members']]
    t['forces'] = [[rounded(f[i], largest(f)), rounded(s[i], largest(s))] for i in range(len(f))]
    rows, rx, rz = [], [], []
    for i in range(n):
        sx, sz = (i + 1, 'x') in fixed, (i + 1, 'z') in fixed
        if sx or sz:
            rows.append(i + 1)
            rx.append(r['reactions'][i][0] if sx else None)
            rz.append(r['reactions'][i][1] if sz else None)
    g = largest(rx, rz)
    t['reactions'] = [(item, [None if a is None else rounded(a, g),
                              None if b is None else rounded(b, g)])
                      for item, a, b in zip(rows, rx, rz)]
    # The sums of what the tables print: the nodes' loads and the reactions.
    t['equilibrium'] = [printed_sum(row[k] for row in t['nodes'] if row[k] is not None)
                        for k in (4, 5)]
    t['equilibrium'] += [printed_sum(row[k] for _, row in t['reactions'] if row[k] is not None)
                         for k in (0, 1)]
    return t


# --- the tables of a PDF's text -----------------------------------------------

def pdf_text(pdf):
    out = subprocess.run(['pdftotext', '-layout', pdf, '-'], capture_output=True, check=True)
    text = out.stdout.decode('utf-8')
    # Ideographs that share their glyph with a radical (日 and ⽇) are
    # copied and found as the ideograph drawn.
    radicals = sorted({c for c in text if 0x2E80 <= ord(c) <= 0x2FDF})
    if radicals:
        fail('%s: the text holds the radicals %s' % (pdf, ''.join(radicals)))
    # Ligatures would make "fixed" and "effective" unsearchable.
    ligatures = sorted({c for c in text if 0xFB00 <= ord(c) <= 0xFB06})
    if ligatures:
        fail('%s: the text holds the ligatures %s' % (pdf, ''.join(ligatures)))
    return unicodedata.normalize('NFKC', text)


HEADINGS = {
    'en': ['The model', 'The results', 'Basis of design', 'Member check', 'Vibration and buckling',
           'Influence lines and the vehicle', 'The pictures', 'Nodes', 'Members', 'Displacements',
           'Member forces and stresses (tension positive)',
           'Reactions (at the supported directions only)',
           'Member check (ratio = |stress| / allowable stress)',
           'Natural frequencies and effective masses',
           'Elastic critical load factors (multiples of the analysed loads)',
           "The vehicle's extremes"],
    'ja': ['解析モデル', '解析結果', '設計の条件', '部材の検定', '振動と座屈', '影響線と車両', '解析図',
           '節点', '部材', '節点変位', '部材の軸力と応力度（引張を正）', '支点反力（固定された方向のみ）',
           '部材の検定（検定比 = |応力度| / 許容応力度）', '固有振動数と有効質量',
           '弾性座屈荷重係数（解析荷重に対する倍率）', '車両による最大値と最小値'],
}


def page_lines(pdf):
    """Each page's height and its lines as drawn: (top, bottom, text), top down."""
    out = subprocess.run(['pdftotext', '-bbox', pdf, '-'], capture_output=True, check=True)
    pages = []
    for page in re.findall(r'<page width="[\d.]+" height="([\d.]+)">(.*?)</page>',
                           out.stdout.decode('utf-8'), re.S):
        words = [(float(y0), float(y1), float(x0), html.unescape(w)) for x0, y0, _, y1, w in
                 re.findall(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" '
                            r'yMax="([\d.]+)">(.*?)</word>', page[1])]
        lines = []
        for y0, y1, x0, w in sorted(words):
            if lines and abs(lines[-1][0] - y0) < 3:
                lines[-1][2].append((x0, w))
                lines[-1][1] = max(lines[-1][1], y1)
            else:
                lines.append([y0, y1, [(x0, w)]])
        pages.append((float(page[0]), [(t, b, unicodedata.normalize(
            'NFKC', ' '.join(w for _, w in sorted(ws)))) for t, b, ws in lines]))
    return pages


def headings_kept(label, pdf, language):
    """No heading stands in the last 10% of its page, nor without at least the
    first lines of what it heads below it (a table's heading and first rows),
    up to the pictures, whose own words are theirs."""
    headings = {unicodedata.normalize('NFKC', h) for h in HEADINGS[language]}
    pictures = unicodedata.normalize('NFKC', HEADINGS[language][6])
    continued = unicodedata.normalize('NFKC', CAPTIONS[language]['continued']).strip()
    for number, (height, lines) in enumerate(page_lines(pdf), 1):
        body = [line for line in lines if not re.fullmatch(r'\d+ ?/ ?\d+', line[2])]
        for k, (top, bottom, text) in enumerate(body):
            heading = text[:-len(continued)].strip() if text.endswith(continued) else text
            if heading not in headings:
                continue
            if heading == pictures:
                return
            if bottom > 0.9 * height or len(body) - k - 1 < 3:
                fail('%s: the heading %r stands at the foot of page %d (%.0f of %.0f pt, %d lines '
                     'below it)' % (label, text, number, bottom, height, len(body) - k - 1))


def later_numbers(text):
    """The numbers after the equilibrium line's sums up to the pictures: the
    basis, the member check, the modes and factors and the vehicle, in order."""
    flowing = ' ' + ' '.join(text.split()) + ' '
    flowing = re.sub(r'(?<=\s)\d+ ?/ ?\d+(?=\s)', ' ', flowing)  # the page numbers
    start = max(flowing.find(w) for w in ('Sum of the loads', '荷重の合計'))
    ends = [at for at in (flowing.find(w, start) for w in (' The pictures ', ' 解析図 ')) if at > 0]
    found = []
    for word in flowing[start:min(ends, default=len(flowing))].split():
        word = word.strip('(),;:.）（、。：')
        if re.fullmatch(r'-?\d+(?:\.\d+)?(?:e[-+]\d+)?', word):
            found.append(word)
    return found[4:]  # the sums are the tables'


def parse_tables(text, language):
    """{table: [(page, heading line, [row cells])]} and the equilibrium numbers."""
    captions = CAPTIONS[language]
    names = {}
    for key in ('nodes', 'members', 'displacements', 'forces', 'reactions'):
        names[unicodedata.normalize('NFKC', captions[key])] = (key, False)
        names[unicodedata.normalize('NFKC', captions[key] + captions['continued'])] = (key, True)
    tables = {key: [] for key, _ in names.values()}
    equilibrium = None
    for page, page_text in enumerate(text.split('\f')):
        current, heading = None, None
        for line in page_text.split('\n'):
            words = line.split()
            if not words:
                continue
            stripped = ' '.join(words)
            if stripped in names:
                current, _ = names[stripped]
                heading = None
                tables[current].append((page, None, []))
                continue
            if current and heading is None:
                heading = stripped
                p, _, rows = tables[current][-1]
                tables[current][-1] = (p, heading, rows)
                continue
            if current and re.fullmatch(r'\d+', words[0]) and len(words) > 1 and '/' not in words:
                tables[current][-1][2].append(words)
                continue
            current = None
    # The equilibrium line, which may break across lines.
    flowing = ' '.join(text.split())
    for start in ('Sum of the loads', '荷重の合計'):
        at = flowing.find(start)
        if at >= 0:
            sums = re.findall(r'-?[\d.]+(?:e[-+]\d+)?(?= N)', flowing[at:at + 200])
            equilibrium = [float(v) for v in sums[:4]]
    return tables, equilibrium


def rows_of(tables, key):
    return [row for _, _, rows in tables[key] for row in rows]


def cell(text):
    if text == NONE:
        return None
    if text == '-0' or text.startswith('-0') and float(text) == 0:
        raise ValueError('a negative zero: ' + text)
    return float(text)


def check_tables(label, text, language, report):
    """The report's tables against Truss.csv; the numbers read, for comparing."""
    tables, equilibrium = parse_tables(text, language)
    want = expected_tables(report)
    got_numbers = []
    for key in ('nodes', 'members', 'displacements', 'forces'):
        rows = rows_of(tables, key)
        if len(rows) != len(want[key]):
            fail('%s: %s has %d rows, not %d' % (label, key, len(rows), len(want[key])))
            continue
        for i, (row, expected) in enumerate(zip(rows, want[key])):
            if row[0] != str(i + 1):
                fail('%s: %s row %d is numbered %s' % (label, key, i + 1, row[0]))
            cells = row[1:]
            if key == 'nodes':  # the supports' words aside
                cells = cells[:2] + cells[4:]
                expected = expected[:2] + expected[4:]
            if key == 'members' and len(cells) == len(expected) + 1:
                cells = cells[:2] + cells[3:]  # the section's name
            if key == 'forces':
                if len(cells) == 3 and cells[2] != '(*)':
                    fail('%s: member %d is marked %r' % (label, i + 1, cells[2]))
                cells = cells[:2]
            try:
                values = [cell(c) for c in cells]
            except ValueError as error:
                fail('%s: %s row %d: %s' % (label, key, i + 1, error))
                continue
            if key == 'members' and len(values) == len(expected):
                # The length is worked out from the coordinates: either
                # neighbour of an ulp may round.
                values[2] = expected[2] if math.isclose(values[2], expected[2], rel_tol=1.1e-4) else values[2]
            if values != expected:
                fail('%s: %s row %d reads %s, not %s' % (label, key, i + 1, cells, expected))
            got_numbers.append(values)
    # A caption stands with its heading and at least three rows (all, when
    # fewer) on its page; every page says "n / N".
    for key, parts in tables.items():
        if parts and len(parts[0][2]) < min(3, len(rows_of(tables, key))):
            fail('%s: %s starts with %d rows on its page' % (label, key, len(parts[0][2])))
    # (report-body.tex goes into a document that numbers its own pages.)
    pages = [p for p in text.split('\f') if p.strip()] if 'report-body' not in label else []
    for k, page in enumerate(pages):
        if not re.search(r'\b%d ?/ ?%d\s*$' % (k + 1, len(pages)), page.rstrip()):
            fail('%s: page %d is not numbered %d / %d' % (label, k + 1, k + 1, len(pages)))
    rows = rows_of(tables, 'reactions')
    got = [(int(row[0]), [cell(c) for c in row[1:]]) for row in rows]
    if got != want['reactions']:
        fail('%s: the reactions read %s, not %s' % (label, got, want['reactions']))
    got_numbers.append(got)
    if equilibrium != want['equilibrium']:
        fail('%s: the equilibrium line reads %s, not %s' % (label, equilibrium, want['equilibrium']))
    got_numbers.append(equilibrium)
    return tables, got_numbers


def run(*args, expect=0):
    result = subprocess.run([VIEWS] + list(args), capture_output=True, text=True,
                            env=dict(os.environ, QT_QPA_PLATFORM='xcb', DISPLAY=':97'))
    if result.returncode != expect:
        fail('fenrik-views %s: exit status %d, expected %d: %s'
             % (' '.join(args), result.returncode, expect, result.stderr))
    return result


def analyse(model, outdir):
    return subprocess.run([BATCH, 'analyze', model, outdir], capture_output=True).returncode == 0


def typeset(engine, folder):
    """Typesets report.tex twice (longtable settles its columns); the log."""
    for _ in range(2):
        result = subprocess.run([engine, '-interaction=nonstopmode', '-halt-on-error', 'report.tex'],
                                cwd=folder, capture_output=True, env=dict(os.environ, LC_ALL='C.UTF-8'))
        log = open(os.path.join(folder, 'report.log'), encoding='latin-1').read()
        if result.returncode != 0:
            fail('%s: %s stops: %s' % (folder, engine, log[-1500:]))
            return None
    return log


def latex_checks(work, name, language, outdir, report, pdf_numbers, pdf_later=None):
    """report.tex typeset by each engine: no overfull box, the Qt PDF's numbers
    (pdf_later: also those of the tables after the equilibrium line), the
    headings kept with their tables."""
    engines = ['pdflatex', 'lualatex', 'latex'] if language == 'en' else ['lualatex']
    pictures = [os.path.basename(f) for f in glob.glob(os.path.join(outdir, 'report-*.tex'))]
    for engine in engines:
        folder = os.path.join(work, 'tex-%s-%s-%s' % (name, language, engine))
        os.makedirs(folder)
        for f in ['report.tex', 'Truss-1.tex', 'Truss-2.tex'] + pictures:
            shutil.copy(os.path.join(outdir, f), folder)
        shutil.copy(os.path.join(LATEX_DIR, 'eepicsup.sty'), folder)
        log = typeset(engine, folder)
        if log is None:
            continue
        label = '%s %s report.tex with %s' % (name, language, engine)
        if 'Overfull' in log:
            fail(label + ': ' + re.search(r'Overfull.*', log).group(0))
        pdf = os.path.join(folder, 'report.pdf')
        if engine == 'latex':
            ps = os.path.join(folder, 'report.ps')
            if subprocess.run(['dvips', '-q', '-o', ps, os.path.join(folder, 'report.dvi')],
                              cwd=folder).returncode != 0:
                fail(label + ': dvips fails')
                continue
            subprocess.run(['ps2pdf', ps, pdf], cwd=folder, check=True)
        text = pdf_text(pdf)
        _, numbers = check_tables(label, text, language, report)
        if numbers != pdf_numbers:
            fail(label + ': its numbers differ from the Qt PDF\'s')
        if pdf_later is not None and later_numbers(text) != pdf_later:
            fail('%s: the numbers after the equilibrium line read %s, the Qt PDF\'s %s'
                 % (label, later_numbers(text), pdf_later))
        headings_kept(label, pdf, language)
        if '\\input{Truss-1.tex}' not in open(os.path.join(folder, 'report.tex')).read():
            fail(label + ': the picture is not input')
    # report-body.tex in the user's own document.
    folder = os.path.join(work, 'body-%s-%s' % (name, language))
    os.makedirs(folder)
    for f in ['report-body.tex', 'Truss-1.tex', 'Truss-2.tex'] + pictures:
        shutil.copy(os.path.join(outdir, f), folder)
    shutil.copy(os.path.join(LATEX_DIR, 'eepicsup.sty'), folder)
    with open(os.path.join(folder, 'report.tex'), 'w') as f:
        f.write('\\documentclass[a4paper]{article}\n' +
                ('\\usepackage{luatexja}\n' if language == 'ja' else '') +
                '\\usepackage[margin=25mm]{geometry}\n\\usepackage{epic,eepic,eepicsup}\n'
                '\\usepackage{booktabs,longtable}\n\\begin{document}\n'
                'My own words.\n\n\\input{report-body}\n\\end{document}\n')
    if typeset('lualatex', folder) is not None:
        text = pdf_text(os.path.join(folder, 'report.pdf'))
        if 'My own words.' not in text:
            fail('%s: report-body.tex does not go into a document' % name)
        check_tables('%s report-body.tex' % name, text, language, report)


def names_beyond_latin(work):
    """An English report.tex whose sections are named 円管 and □ typesets with
    every engine (latex and pdflatex print their codes), and says so."""
    table = os.path.join(work, 'names.csv')
    with open(table, 'w', encoding='utf-8') as f:
        f.write('# Sections named beyond Latin-1\n'
                'name,A (mm^2),I (mm^4),mass (kg/m)\n'
                '□-50×2.3,431,1.5e5,3.4\n'
                '円管 76.3x2.8,646.5,4.37e5,5.08\n'
                'Brücke 139.8x4.5,1913,4.38e6,15\n')
    outdir = os.path.join(work, 'names')
    subprocess.run([BATCH, 'size', os.path.join(EXAMPLES, 'pratt-bridge.dat'), outdir,
                    '--sections', table, '--strength', '235', '--rule', 'euler'], capture_output=True)
    result = run(outdir, '--report', '--lang', 'en')
    if 'typeset it with lualatex' not in result.stderr:
        fail('names beyond Latin-1: fenrik-views does not say lualatex is needed: ' + result.stderr)
    first = open(os.path.join(outdir, 'report.tex'), encoding='utf-8').readline()
    if 'lualatex' not in first:
        fail('names beyond Latin-1: report.tex does not say so first: ' + first)
    with open(os.path.join(outdir, 'check.csv'), encoding='utf-8') as f:
        used = {line.split(',')[1] for line in f.read().splitlines()[1:] if line}
    for engine in ('pdflatex', 'latex', 'lualatex'):
        folder = os.path.join(work, 'names-' + engine)
        os.makedirs(folder)
        for f in ('report.tex', 'report-body.tex', 'Truss-1.tex', 'Truss-2.tex'):
            shutil.copy(os.path.join(outdir, f), folder)
        shutil.copy(os.path.join(LATEX_DIR, 'eepicsup.sty'), folder)
        log = typeset(engine, folder)
        if log is None:
            continue
        if 'Overfull' in log:
            fail('names beyond Latin-1 with %s: %s' % (engine, re.search(r'Overfull.*', log).group(0)))
        if engine == 'lualatex':
            text = pdf_text(os.path.join(folder, 'report.pdf'))
            for name in used:
                if unicodedata.normalize('NFKC', name) not in text:
                    fail('names beyond Latin-1: lualatex does not set %s' % name)


def everything(work):
    """A folder with a member check, influence lines with a vehicle, modes and
    buckling: every table and picture in the Qt PDF and in report.tex, the
    same numbers in both."""
    model = os.path.join(EXAMPLES, 'pratt-bridge.dat')
    outdir = os.path.join(work, 'everything')
    for command in (['check', model, outdir, '--strength', '235', '--rule', 'ec3-b',
                     '--group', '1-6:0.9', '--max-deflection', 'span/300'],
                    ['influence', model, outdir, '--path', '1,2,3,4,5,6,7',
                     '--vehicle', '50000@0,50000@3000', '--members', '8,19'],
                    ['modes', model, outdir], ['buckling', outdir]):
        subprocess.run([BATCH] + command, capture_output=True, check=True)
    report = read_report(os.path.join(outdir, 'Truss.csv'))
    pictures = ['report-influence-8.tex', 'report-influence-19.tex', 'report-mode-1.tex',
                'report-mode-2.tex', 'report-mode-3.tex', 'report-buckling-mode-1.tex']
    words = {'en': ('Mode 1 of vibration, 22.16 Hz', 'Buckling mode 1, α = 1355.9',
                    'Influence line of member 19 (N per N)', 'Member check (ratio',
                    'European steel code (EN 1993-1-1 6.3.1), buckling curve b (α = 0.34)',
                    'strength F 235 N/mm2', 'factors γM0 1, γM1 1',
                    "members 1-6: K 0.9, LOUT the member's length; members 7-21: K 1",
                    'Reactions with the self-weight (reactions.csv)',
                    'Deflection check (deflection.csv)',
                    'Every deflection is within its limit; the largest is 3.1779 mm (node 4).'),
             'ja': ('振動モード 1(22.16 Hz)', '座屈モード 1(α = 1355.9)',
                    '部材 19 の影響線(1 N あたりの N)', '部材の検定(検定比', '座屈曲線 b(α = 0.34)',
                    '基準強度 F 235 N/mm2', '係数 γM0 1、γM1 1', '部材 1-6:K 0.9、LOUT 部材長さ',
                    '支点反力と自重(reactions.csv)', 'たわみの検定(deflection.csv)')}
    for language in ('en', 'ja'):
        written = run(outdir, '--report', '--lang', language, '--model', model).stdout.split()
        for f in pictures:
            if os.path.join(outdir, f) not in written:
                fail('everything %s: %s is not reported as written' % (language, f))
        pdf = os.path.join(outdir, 'report.pdf')
        text = pdf_text(pdf)
        flowing = ' '.join(text.split())
        for word in words[language]:
            if unicodedata.normalize('NFKC', word) not in flowing:
                fail('everything %s: the Qt PDF does not say %r' % (language, word))
        headings_kept('everything %s' % language, pdf, language)
        _, numbers = check_tables('everything %s' % language, text, language, report)
        later = later_numbers(text)
        if len(later) < 100:
            fail('everything %s: only %d numbers after the equilibrium line' % (language, len(later)))
        latex_checks(work, 'everything', language, outdir, report, numbers, later)
        tex = open(os.path.join(outdir, 'report.tex'), encoding='utf-8').read()
        for f in pictures:
            if '\\input{%s}' % f not in tex:
                fail('everything %s: report.tex does not input %s' % (language, f))
    # reactions.csv of another analysis (a reaction that is not Truss.csv's)
    # is left out, and said.
    path = os.path.join(outdir, 'reactions.csv')
    with open(path, encoding='utf-8', newline='') as f:
        lines = f.read().split('\r\n')
    fields = lines[2].split(',')
    fields[3] = '-24000'
    lines[2] = ','.join(fields)
    with open(path, 'w', encoding='utf-8', newline='') as f:
        f.write('\r\n'.join(lines))
    result = run(outdir, '--report', '--lang', 'en')
    if 'reactions.csv is not of this Truss.csv' not in result.stderr:
        fail('a reactions.csv of another analysis is not said to be left out: ' + result.stderr)
    if 'Reactions with the self-weight' in pdf_text(os.path.join(outdir, 'report.pdf')):
        fail('a reactions.csv of another analysis is in the report')


def footbridge(work):
    """The README's footbridge sized under its two combinations: its report
    (the first combination's results, the check of them all with sections and
    combinations, reactions with the self-weight, the deflection check) in
    the Qt PDF and in report.tex alike, in both languages."""
    dead, live = (os.path.join(EXAMPLES, 'footbridge-%s.dat' % c) for c in ('dead', 'live'))
    outdir = os.path.join(work, 'footbridge')
    subprocess.run([BATCH, 'size', dead, outdir, '--sections',
                    os.path.join(EXAMPLES, 'sections', 'square-tubes.csv'), '--strength', '235',
                    '--rule', 'ec3-c', '--gamma-m1', '1.1', '--group', '1-8', '--group',
                    '9-14:1:6000', '--group', '15-16', '--group', '17-23', '--group', '24-29',
                    '--uls', '1.35 %s 1.5 %s 1.35 self' % (dead, live), '--sls', '1 %s' % live,
                    '--max-deflection', 'span/300'], capture_output=True, check=True)
    report = read_report(os.path.join(outdir, 'ULS1', 'Truss.csv'))
    for language in ('en', 'ja'):
        run(outdir, '--report', '--lang', language, '--model', dead)
        pdf = os.path.join(outdir, 'report.pdf')
        text = pdf_text(pdf)
        for word in ('150x150x6.0', 'ULS1', 'SLS1', '6000 mm', '118422'):
            if word not in text:
                fail('footbridge %s: the report does not say %s' % (language, word))
        headings_kept('footbridge %s' % language, pdf, language)
        _, numbers = check_tables('footbridge %s' % language, text, language, report)
        latex_checks(work, 'footbridge', language, outdir, report, numbers, later_numbers(text))


def main():
    work = tempfile.mkdtemp()
    try:
        models = [os.path.join(EXAMPLES, m) for m in sorted(os.listdir(EXAMPLES))
                  if m.endswith('.dat') and not m.startswith('old-')]
        if not LATEX_DIR:
            variants = os.path.join(work, 'variants')
            subprocess.run([sys.executable, VARIANTS, variants, '4'], check=True)
            models += [os.path.join(variants, m) for m in sorted(os.listdir(variants))]
        checked = 0
        for model in models:
            name = os.path.basename(model)[:-4]
            outdir = os.path.join(work, name)
            if not analyse(model, outdir):
                continue  # a refused variant: fenrik-views then reads no results
            report = read_report(os.path.join(outdir, 'Truss.csv'))
            languages = ['en', 'ja'] if any(n in name for n in ('triangle', 'warren', 'pratt')) else ['en']
            for language in languages:
                result = run(outdir, '--report', '--lang', language, '--model', model)
                written = result.stdout.split()
                for f in ('report.pdf', 'report.tex', 'report-body.tex', 'Truss-1.tex', 'Truss-2.tex'):
                    if os.path.join(outdir, f) not in written:
                        fail('%s: %s is not reported as written' % (name, f))
                text = pdf_text(os.path.join(outdir, 'report.pdf'))
                headings_kept('%s %s' % (name, language), os.path.join(outdir, 'report.pdf'), language)
                if language == 'ja' and not all(w in text for w in ('解析日時', '支点反力', '長さ')):
                    fail('%s: the Japanese words are not found in its text' % name)
                if os.path.basename(model) not in text:
                    fail('%s: the heading does not name the model file' % name)
                tables, numbers = check_tables('%s %s' % (name, language), text, language, report)
                checked += 1
                if name == 'warren-full-capacity':
                    # Every table longer than its page goes on under its
                    # heading on the next.
                    for key in ('members', 'forces'):
                        parts = tables[key]
                        pages = [p for p, _, _ in parts]
                        if len(parts) < 2 or len(set(pages)) != len(pages):
                            fail('%s %s: %s does not go on over pages: %s' % (name, language, key, pages))
                        if len({h for _, h, _ in parts}) != 1:
                            fail('%s %s: %s repeats another heading' % (name, language, key))
                if LATEX_DIR and name in ('triangle', 'pratt-bridge', 'warren-full-capacity'):
                    latex_checks(work, name, language, outdir, report, numbers)
        if LATEX_DIR:
            names_beyond_latin(work)
            everything(work)
            footbridge(work)
        if checked < (3 if LATEX_DIR else 30):
            fail('only %d reports were checked' % checked)

        if not LATEX_DIR:
            triangle = os.path.join(work, 'triangle')
            run(triangle, '--report', '--lang', 'fr', expect=2)
            run(triangle, '--report', '--format', 'png', expect=2)
            run(triangle, '--lang', 'en', expect=2)
            run(os.path.join(work, 'nowhere'), '--report', expect=2)
            # A folder of combinations, each analysed in its own folder: the
            # first one's results, the check of them all with each member's
            # governing combination, the reactions with the self-weight.
            combos = os.path.join(work, 'combos')
            dead = os.path.join(EXAMPLES, 'bridge-dead-load.dat')
            subprocess.run([BATCH, 'check', dead, combos, '--strength', '235', '--rule', 'euler',
                            '--uls', '1.35 %s 1.35 self' % dead, '--sls', '1 %s' % dead,
                            '--max-deflection', '60'], capture_output=True, check=True)
            run(combos, '--report', '--lang', 'en', '--model', dead)
            text = pdf_text(os.path.join(combos, 'report.pdf'))
            check_tables('combinations', text, 'en',
                         read_report(os.path.join(combos, 'ULS1', 'Truss.csv')))
            flowing = ' '.join(text.split())
            for wanted in ('Results shown ULS1 (of the load combinations ULS1, SLS1)',
                           'load combinations ULS1 (the one that governs each member',
                           'ULS1 1 z -100566 -1079.6 -101646', 'SLS1 1 z -70000 0 -70000',
                           'Deflection check (deflection.csv)'):
                if wanted not in flowing:
                    fail('the report of combinations does not say %r' % wanted)
            # What each combination is, from combinations.csv, in both forms
            # and both languages.
            definitions = {'en': ('ULS1 = 1.35 × bridge-dead-load.dat + 1.35 × self-weight',
                                  'SLS1 = 1 × bridge-dead-load.dat'),
                           'ja': ('ULS1 = 1.35 × bridge-dead-load.dat + 1.35 × 自重',
                                  'SLS1 = 1 × bridge-dead-load.dat')}
            for language, texts in definitions.items():
                run(combos, '--report', '--lang', language, '--model', dead)
                flowing = ' '.join(pdf_text(os.path.join(combos, 'report.pdf')).split())
                with open(os.path.join(combos, 'report-body.tex'), encoding='utf-8') as f:
                    latex = f.read()
                for wanted in texts:
                    if wanted not in flowing:
                        fail('the %s report does not define %r' % (language, wanted))
                    if wanted.replace('×', '$\\times$') not in latex:
                        fail('the %s report.tex does not define %r' % (language, wanted))
            # A record of other combinations stays out, said.
            record = os.path.join(combos, 'combinations.csv')
            with open(record, encoding='utf-8', newline='') as f:
                kept = f.read()
            with open(record, 'w', encoding='utf-8', newline='') as f:
                f.write(kept.replace('SLS1,', 'SLS2,'))
            result = run(combos, '--report', '--lang', 'en')
            if 'combinations.csv is not of this Truss.csv' not in result.stderr or \
                    'SLS1 = ' in pdf_text(os.path.join(combos, 'report.pdf')):
                fail('a record of other combinations is not left out: ' + result.stderr)
            with open(record, 'w', encoding='utf-8', newline='') as f:
                f.write(kept)
            # A check of other forces than its combination's stays out.
            shutil.copy(os.path.join(combos, 'SLS1', 'Truss.csv'), os.path.join(combos, 'ULS1'))
            result = run(combos, '--report', '--lang', 'en')
            if 'check.csv is not of this Truss.csv' not in result.stderr:
                fail('a check of other forces is not said to be left out: ' + result.stderr)
            # A file that cannot be written fails alone, the old one kept.
            os.remove(os.path.join(triangle, 'report.tex'))
            os.mkdir(os.path.join(triangle, 'report.tex'))
            with open(os.path.join(triangle, 'report.pdf'), 'w') as f:
                f.write('old')
            os.utime(os.path.join(triangle, 'report.pdf'), (0, 0))
            result = run(triangle, '--report', '--lang', 'en', expect=1)
            if 'Cannot write report.tex: ' not in result.stderr:
                fail('the failure is not named: ' + result.stderr)
            if os.path.getmtime(os.path.join(triangle, 'report.pdf')) == 0:
                fail('the other files were not written')
            # A member check made of the report goes in, its numbers those of
            # check.csv.
            pratt = os.path.join(work, 'pratt-bridge')
            subprocess.run([BATCH, 'check', pratt, '--strength', '235', '--rule', 'ec3-a'],
                           capture_output=True, check=True)
            run(pratt, '--report', '--lang', 'en')
            with open(os.path.join(pratt, 'check.csv'), encoding='utf-8', newline='') as f:
                csv = [line.split(',') for line in f.read().split('\r\n')[1:] if line]
            columns = [[float(row[k]) for row in csv] for k in (9, 10, 11)]
            want = [[rounded(c[i], largest(c)) for c in columns] for i in range(len(csv))]
            text = pdf_text(os.path.join(pratt, 'report.pdf'))
            caption = 'Member check (ratio = |stress| / allowable stress)'
            got = []
            for part in text.split(caption)[1:]:
                for line in part.split('\n')[2:]:
                    words = line.split()
                    if not words or not words[0].isdigit() or len(words) != 7:
                        break
                    got.append([float(w) for w in words[2:5]])
            if got != want:
                fail('the member check reads %s, not %s' % (got, want))
            if 'All 21 members pass; the largest ratio is 0.09536 (member 8).' not in ' '.join(text.split()):
                fail('the member check has no verdict')
            if 'Basis of design Compression members flexural buckling, European steel code (EN 1993-1-1 6.3.1), buckling curve a' not in ' '.join(text.split()):
                fail("the basis of check.csv's check is not stated")
            # A check.csv of an earlier version, its first fourteen columns
            # alone, says that its basis is not recorded.
            with open(os.path.join(pratt, 'check.csv'), encoding='utf-8', newline='') as f:
                lines = f.read().split('\r\n')
            with open(os.path.join(pratt, 'check.csv'), 'w', encoding='utf-8', newline='') as f:
                f.write('\r\n'.join(','.join(line.split(',')[:14]) if line else line
                                     for line in lines))
            run(pratt, '--report', '--lang', 'en')
            if 'Basis of design Check made against not recorded: this check.csv, of an earlier version' not in ' '.join(pdf_text(os.path.join(pratt, 'report.pdf')).split()):
                fail("the basis of an earlier check.csv is not said to be unknown")
            # The check of an earlier analysis in the folder stays out of the
            # report of a later one: its ratios are of other forces.
            analyse(os.path.join(EXAMPLES, 'bridge-dead-load.dat'), pratt)
            result = run(pratt, '--report', '--lang', 'en')
            if 'check.csv is not of this Truss.csv' not in result.stderr:
                fail('an earlier check is not said to be left out: ' + result.stderr)
            if caption in pdf_text(os.path.join(pratt, 'report.pdf')):
                fail('the check of an earlier analysis is in the report')
            # A sizing's report names the model file and the sized model, and
            # each member's section; without --model the folder is named as
            # what it is.
            sized = os.path.join(work, 'sized')
            pratt_model = os.path.join(EXAMPLES, 'pratt-bridge.dat')
            subprocess.run([BATCH, 'size', pratt_model, sized, '--sections',
                            os.path.join(EXAMPLES, 'sections', 'round-tubes.csv'),
                            '--strength', '235', '--rule', 'euler', '--group', '1-6', '--group', '7-10'],
                           capture_output=True)
            for language, words in (('en', ('Model pratt-bridge.dat', 'Sized model sized.dat')),
                                    ('ja', ('モデル名 pratt-bridge.dat', '選定後のモデル sized.dat'))):
                run(sized, '--report', '--lang', language, '--model', pratt_model)
                flowing = ' '.join(pdf_text(os.path.join(sized, 'report.pdf')).split())
                for word in words:
                    if word not in flowing:
                        fail('the sized %s report does not say %r' % (language, word))
            with open(os.path.join(sized, 'check.csv'), encoding='utf-8', newline='') as f:
                sections = {line.split(',')[1].strip('"') for line in f.read().split('\r\n')[1:] if line}
            text = pdf_text(os.path.join(sized, 'report.pdf'))
            members = text[text.find('部材'):text.find('解析結果')]
            for section in sorted(sections):
                if section not in members:
                    fail('the members table does not name the section %s' % section)
            run(sized, '--report', '--lang', 'en')
            if 'Folder sized' not in ' '.join(pdf_text(os.path.join(sized, 'report.pdf')).split()):
                fail('a report without --model does not name its folder as such')
            # Influence lines and a vehicle made in the folder: the extremes'
            # table, the axles and a picture per member asked for.
            inf = os.path.join(work, 'influence')
            analyse(pratt_model, inf)
            subprocess.run([BATCH, 'influence', pratt_model, inf, '--path', '1,2,3,4,5,6,7',
                            '--vehicle', '50000@0,50000@3000', '--members', '8,19'],
                           capture_output=True, check=True)
            run(inf, '--report', '--lang', 'en', '--model', pratt_model)
            flowing = ' '.join(pdf_text(os.path.join(inf, 'report.pdf')).split())
            for wanted in ("The vehicle's extremes", 'member 8 force (N) 0 0 -125000 9000',
                           'member 19 force (N) 58926 12000 -35355 6000',
                           "The vehicle's axles: 50000 N at 0 mm",
                           'Influence line of member 8 (N per N)',
                           'Influence line of member 19 (N per N)'):
                if wanted not in flowing:
                    fail('the influence report does not say %r' % wanted)
            if 'member 8 force (N) & 0 & 0 & -125000 & 9000' not in open(
                    os.path.join(inf, 'report.tex'), encoding='utf-8').read():
                fail("report.tex has not the vehicle's extremes")
            # The desktop's language by the windows' rule.
            env = dict(os.environ, LANGUAGE='', LC_ALL='', LC_MESSAGES='', LANG='de_DE.UTF-8')
            subprocess.run([VIEWS, os.path.join(work, 'pratt-bridge'), '--report'], env=env,
                           capture_output=True)
            if 'Truss analysis report' not in pdf_text(os.path.join(work, 'pratt-bridge', 'report.pdf')):
                fail('a German desktop does not get the English report')
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
