#!/usr/bin/env python3
"""Holds every Japanese text the program adds beside the specified ones, the
windows' (translations/fenrik_en.ts: captions, tooltips, questions, messages,
undo captions) and the report's (results_view/report_content.cpp), to the
Japanese an engineer writes:

  - no Latin word but symbols, units, numbers, file names and the buttons'
    own names (Analyze, Post-Process, ...);
  - the punctuation 、。 (never ，．), full-width ？ and （） around Japanese;
  - one register: a sentence ends in です・ます (…す。, …ません。, …ください。);
  - the terms: 許容応力度 (not 許容応力), 検定比 (not 応力比), 安全率 ν (not NU),
    mm² and mm⁴ (not mm^2, mm^4), ＞ beside ≦, フォルダー.

The texts the windows were designed with stay as they are and are left out
by name (SPECIFIED). Usage: japanese_texts_test.py SOURCE_DIR
"""
import html
import re
import sys

SOURCE = sys.argv[1]

# The input and results windows' specified texts, byte for byte as designed.
SPECIFIED = {
    '節点 1', '変位固定', '荷重条件(N)', '基準ヤング率 E0 (N/mm^2)', '27 節点まで可能51 要素まで可能',
    '古いデータを読もうとしました。', '終了して Brisden.exe を実行し，', '断面二次モーメントを入力してください。',
    '座屈判定に興味が無いなら，適当な値を入力するだけでも構いません。。', '要素 1', '節点左', '右', '断面積',
    '断面2次 E/E0', '断面積 mm^2：ヤング率比 E/E0; E0 基準 Young 率：断面２次 mm^4', '不静定次数 =',
    'この窓を閉じないとデータ変更はできない．', '応力の色は絶対値の大きさ', '応力大', '中', '小', '引張軸力',
    '圧縮軸力', '誇張された変形図', '【＊付応力＝座屈】', '応力・軸力・たわみ\n表示の切り替え',
    'Stress (N/mm^2)', 'Axial Force (N)', 'z-Displacement (mm)',
}
# The help paragraphs of the input windows are theirs too: their first words.
SPECIFIED_STARTS = ('座標は mm 単位で', 'x または z にチェックを入れると', 'Input を押すと',
                    'Analyze で解析し', '各要素について')

# Latin words a Japanese text may hold (a code's name, EN, among the symbols).
BUTTONS = {'Input', 'Save', 'Analyze', 'Post-Process', 'Data', 'Reset', 'End', 'Program'}
SYMBOLS = {'x', 'z', 'A', 'I', 'E', 'E0', 'F', 'K', 'N', 'mm', 'kg', 'm', 's', 'Hz', 'OK', 'NG',
           'min', 'cr', 'T', 'e', 'k', 'u', 'ux', 'uz', 'LOUT', 'M0', 'M1', 'EN', 'CSV', 'PNG', 'SVG', 'PDF', 'LOAD', 'OFFSET', 'LaTeX'}
NUMBER = re.compile(r'(?<![A-Za-z])[-+]?\d+(?:\.\d+)?(?:e[-+]?\d+)?')
FILE_NAME = re.compile(r'[A-Za-z0-9_.$?-]+\.(?:csv|dat|tex|exe|\$\$\$)')


def window_texts():
    """(where, text) of every message of the .ts file."""
    ts = open(SOURCE + '/translations/fenrik_en.ts', encoding='utf-8').read()
    for context in re.findall(r'<context>(.*?)</context>', ts, re.S):
        name = re.search(r'<name>(.*?)</name>', context).group(1)
        for source in re.findall(r'<source>(.*?)</source>', context, re.S):
            yield name, html.unescape(source)


def c_strings(text):
    """The C string literals of a piece of source, each unescaped."""
    return [bytes(s, 'utf-8').decode('unicode_escape').encode('latin-1').decode('utf-8')
            for s in re.findall(r'"((?:[^"\\]|\\.)*)"', text)]


def report_texts():
    """(where, text) of the Japanese side of every Words pair of the report."""
    code = open(SOURCE + '/results_view/report_content.cpp', encoding='utf-8').read()
    for name, body in re.findall(r'constexpr Words (\w+)\{(.*?)\};', code, re.S):
        japanese = re.split(r'"\s*,\s*"', body, maxsplit=1)[0] + '"'
        yield 'report ' + name, ''.join(c_strings(japanese))


def has_japanese(text):
    return any('\u3000' <= c <= '\u30ff' or '\u4e00' <= c <= '\u9fff' or '\uff00' <= c <= '\uffef'
               for c in text)


def faults(text):
    found = []
    for mark in ('，', '．', '?', '応力比', 'mm^', 'フォルダ ', '>'):
        if mark in text:
            found.append('holds %r' % mark)
    if re.search(r'フォルダ(?!ー)', text):
        found.append('says フォルダ, not フォルダー')
    if re.search(r'許容応力(?!度)', text):
        found.append('says 許容応力, not 許容応力度')
    if re.search(r'\bNU\b', text):
        found.append('says NU, not ν')
    for inside in re.findall(r'\(([^()]*)\)', text):
        if has_japanese(inside):
            found.append('half-width () around Japanese: (%s)' % inside)
    for word in re.findall(r'[A-Za-z][A-Za-z0-9_@/-]*', NUMBER.sub(' ', FILE_NAME.sub(' ', text))):
        parts = [w for w in re.split(r'[/@]', word) if w]
        if all(p in BUTTONS | SYMBOLS for p in parts):
            continue
        found.append('Latin word %r' % word)
    for sentence in re.findall(r'([^。？]*)。', text):
        # What follows the verb in brackets, or a reason filled in, ends no sentence.
        sentence = re.sub(r'（[^（）]*）$', '', sentence)
        if re.search(r'%\d$', sentence):
            continue
        if not sentence.endswith(('す', 'ました', 'ません', 'ください')):
            found.append('a sentence not in です・ます: %s。' % sentence)
    return found


def main():
    texts = list(window_texts()) + list(report_texts())
    checked = 0
    problems = []
    for where, text in texts:
        if not has_japanese(text) or not text.strip('、。') or text in SPECIFIED or text.startswith(SPECIFIED_STARTS):
            continue
        checked += 1
        for fault in faults(text):
            problems.append('%s: %r: %s' % (where, text, fault))
    for problem in problems:
        print('FAIL: ' + problem)
    if checked < 150:
        print('FAIL: only %d Japanese texts found; the readers lost their way' % checked)
        return 1
    print('%d Japanese texts checked' % checked)
    return 1 if problems else 0


# The rules catch what they are meant to: a table of texts each breaks one.
for planted in ('許容応力 (N/mm²)', '最大の応力比 0.9', '安全率 NU', '断面積 (mm^2)', '検定比 ＞ 1，OK',
                '部材がない．', 'よろしいですか?', '部材(本数)', '選定を打ち切った。', 'Member 3 は OK です。',
                '作業フォルダ %1'):
    assert faults(planted), planted
for sound in ('節点 3 は節点 2 と同じ位置にあります。', 'Truss.csv を読みます', '軸 1：LOAD@OFFSET の形です。',
              '断面積 A (mm²)', 'Analyze を押してください。', '全 21 部材 OK、最大検定比 0.89（部材 12、座屈）'):
    assert not faults(sound), (sound, faults(sound))

if __name__ == '__main__':
    sys.exit(main())
