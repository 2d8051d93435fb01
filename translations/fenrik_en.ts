<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>Actions</name>
    <message>
        <source>作用の種類</source>
        <translation>Kind of action</translation>
    </message>
    <message>
        <source>行の追加</source>
        <translation>Add row</translation>
    </message>
    <message>
        <source>行の削除</source>
        <translation>Remove row</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>節点</source>
        <translation>node</translation>
    </message>
    <message>
        <source>部材</source>
        <translation>member</translation>
    </message>
    <message>
        <source>方向</source>
        <translation>direction</translation>
    </message>
    <message>
        <source>方向は x か z です。</source>
        <translation>The direction is x or z.</translation>
    </message>
    <message>
        <source>%2 %1 %3</source>
        <translation>%2 %1 %3</translation>
    </message>
    <message>
        <source>支点沈下</source>
        <translation>Settlement</translation>
    </message>
    <message>
        <source>沈下 (mm)</source>
        <translation>settlement (mm)</translation>
    </message>
    <message>
        <source>ばね支点</source>
        <translation>Spring</translation>
    </message>
    <message>
        <source>k (N/mm)</source>
        <translation>k (N/mm)</translation>
    </message>
    <message>
        <source>傾斜ローラー</source>
        <translation>Incline</translation>
    </message>
    <message>
        <source>角度（度）</source>
        <translation>angle (degrees)</translation>
    </message>
    <message>
        <source>温度変化</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>ΔT (K)</source>
        <translation>ΔT (K)</translation>
    </message>
    <message>
        <source>製作誤差</source>
        <translation>Misfit</translation>
    </message>
    <message>
        <source>e (mm)</source>
        <translation>e (mm)</translation>
    </message>
    <message>
        <source>部材の長さが節点間の距離より e (mm) 長いことを表します（負なら短いことを表します）。</source>
        <translation>The member is e (mm) longer than the distance between its nodes (negative: shorter).</translation>
    </message>
    <message>
        <source>α (1/K)</source>
        <translation>α (1/K)</translation>
    </message>
    <message>
        <source>固定した方向の強制変位です（mm、x は右向き、z は下向きが正）。方向は x か z です。固定していない方向は沈下できません。</source>
        <translation>A prescribed displacement of a fixed direction (mm, +x to the right, +z down). The direction is x or z. A direction that is not fixed cannot settle.</translation>
    </message>
    <message>
        <source>節点から地面へのばねです（剛性 k は正、N/mm）。方向は x か z です。固定した方向には置けません。反力はばねの力 -k u です。</source>
        <translation>A spring from the node to the ground (stiffness k positive, N/mm). The direction is x or z; not on a fixed direction. Its reaction is the spring&apos;s force -k u.</translation>
    </message>
    <message>
        <source>面に垂直な方向だけを拘束するローラーです。面の角度は +x から +z へ測り、-180 より大きく 180 以下です。0 は z 方向、90 は x 方向の支点です。その節点にはほかの支点もばねも置けません。</source>
        <translation>A roller held only normal to its surface. The surface&apos;s angle is measured from +x toward +z, above -180 and up to 180: 0 is a z support, 90 an x support. Its node has no other support and no spring.</translation>
    </message>
    <message>
        <source>部材の温度変化 ΔT (K) と線膨張係数 α (1/K) です。α が空欄なら 1.2e-5 です。</source>
        <translation>A member&apos;s change of temperature ΔT (K) and its expansion coefficient α (1/K); an empty α is 1.2e-5.</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>%1 を元に戻す</source>
        <translation>Undo %1</translation>
    </message>
    <message>
        <source>やり直す</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>%1 をやり直す</source>
        <translation>Redo %1</translation>
    </message>
    <message>
        <source>%1 の読み込み</source>
        <translation>Input of %1</translation>
    </message>
    <message>
        <source>部材の選定</source>
        <translation>Size members</translation>
    </message>
    <message>
        <source>E0 の入力</source>
        <translation>typing in E0</translation>
    </message>
    <message>
        <source>荷重 x</source>
        <translation>load x</translation>
    </message>
    <message>
        <source>荷重 z</source>
        <translation>load z</translation>
    </message>
    <message>
        <source>左節点</source>
        <translation>left node</translation>
    </message>
    <message>
        <source>右節点</source>
        <translation>right node</translation>
    </message>
    <message>
        <source>最近のファイル</source>
        <translation>Recent files</translation>
    </message>
    <message>
        <source>最近のフォルダー</source>
        <translation>Recent folders</translation>
    </message>
    <message>
        <source>入力データに保存していない変更があります。保存しますか？</source>
        <translation>The input has changes that have not been saved. Save them?</translation>
    </message>
    <message>
        <source>節点 1</source>
        <translation>Node 1</translation>
    </message>
    <message>
        <source>変位固定</source>
        <translation>Fixed</translation>
    </message>
    <message>
        <source>荷重条件(N)</source>
        <translation>Loads (N)</translation>
    </message>
    <message>
        <source>基準ヤング率 E0 (N/mm^2)</source>
        <translation>Base modulus E0 (N/mm^2)</translation>
    </message>
    <message>
        <source>27 節点まで可能51 要素まで可能</source>
        <translation>Up to 27 nodes, 51 elements</translation>
    </message>
    <message>
        <source>座標は mm 単位で、x は右向き、z は下向きが正です。x は常に 0 以上、使わない節点の x は -10 のまま。要素は別の画面で設定します。E0 は大半の部材のヤング率で、部材ごとに比を与えます。</source>
        <translation>Coordinates in mm, x positive to the right, z positive downward; x is never negative, an unused node keeps x&#xa0;=&#xa0;-10. Elements go in the other window. E0 is the Young&apos;s modulus of most members; each has its ratio E/E0.</translation>
    </message>
    <message>
        <source>x または z にチェックを入れると、その方向の変位が固定されます。荷重の単位は N です。Data Reset で入力をすべて消去します。欄が狭いので、数値は数桁しか見えません。</source>
        <translation>Tick x or z to fix the displacement in that direction. Loads are in N. Data Reset clears all input. The boxes are narrow: only a few digits of a number show.</translation>
    </message>
    <message>
        <source>Input を押すと、画面の内容が読み込んだデータに置き換わります。Save では、同じ名前のファイルがあると警告します。もう一度 Save を押すと上書きします。</source>
        <translation>Input replaces what the windows show with the data read. Save warns when a file of that name exists; pressing Save again overwrites it.</translation>
    </message>
    <message>
        <source>Analyze で解析し、Post-Process で軸力・応力・たわみを表示します。ほかの結果はプログラムのフォルダの Truss.csv (表計算ソフト用) へ、LaTeX の図のソースは Truss-?.tex へ出力します。</source>
        <translation>Analyze analyses the truss; Post-Process shows axial forces, stresses and deflections. Further results go to Truss.csv (for spreadsheets) in the working folder, LaTeX picture sources to Truss-?.tex.</translation>
    </message>
    <message>
        <source>上書きは Save を2回押します</source>
        <translation>Press Save twice to overwrite</translation>
    </message>
    <message>
        <source>古いデータを読もうとしました。</source>
        <translation>You tried to read old-format data.</translation>
    </message>
    <message>
        <source>終了して Brisden.exe を実行し，</source>
        <translation>Quit, run Brisden.exe</translation>
    </message>
    <message>
        <source>断面二次モーメントを入力してください。</source>
        <translation>and enter the second moments of area.</translation>
    </message>
    <message>
        <source>座屈判定に興味が無いなら，適当な値を入力するだけでも構いません。。</source>
        <translation>If the buckling check does not matter to you, any suitable value will do.</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>Analyze</translation>
    </message>
    <message>
        <source>Post-Process</source>
        <translation>Post-Process</translation>
    </message>
    <message>
        <source>Data Reset</source>
        <translation>Data Reset</translation>
    </message>
    <message>
        <source>End
Program</source>
        <translation>End
Program</translation>
    </message>
    <message>
        <source>モデル表示</source>
        <translation>Model view</translation>
    </message>
    <message>
        <source>作用（沈下・ばね・温度など）</source>
        <translation>Actions (settlements, springs, temperature…)</translation>
    </message>
    <message>
        <source>節点 %1 x</source>
        <translation>Node %1 x</translation>
    </message>
    <message>
        <source>節点 %1 z</source>
        <translation>Node %1 z</translation>
    </message>
    <message>
        <source>節点 %1 x 方向固定</source>
        <translation>Node %1 fixed in x</translation>
    </message>
    <message>
        <source>節点 %1 z 方向固定</source>
        <translation>Node %1 fixed in z</translation>
    </message>
    <message>
        <source>節点 %1 x 方向荷重</source>
        <translation>Node %1 load x</translation>
    </message>
    <message>
        <source>節点 %1 z 方向荷重</source>
        <translation>Node %1 load z</translation>
    </message>
    <message>
        <source>基準ヤング率 E0</source>
        <translation>E0</translation>
    </message>
    <message>
        <source>ステータス</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>ファイル名</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>ドライブ</source>
        <translation>Drive</translation>
    </message>
    <message>
        <source>フォルダー</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>Input で読むファイル</source>
        <translation>The file Input reads</translation>
    </message>
    <message>
        <source>Save で書くファイル</source>
        <translation>The file Save writes</translation>
    </message>
    <message>
        <source>%1 と読みました（「%2」は数値ではありません）。</source>
        <translation>Read as %1: &quot;%2&quot; is not a number.</translation>
    </message>
    <message>
        <source>%1 と読みました（カンマで数値が終わります）。</source>
        <translation>Read as %1: the comma ends the number.</translation>
    </message>
    <message>
        <source>%1 と読みました（「%2」の前で数値が終わります）。</source>
        <translation>Read as %1: the number ends before &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>無限大</source>
        <translation>infinity</translation>
    </message>
    <message>
        <source>節点 %1 %2 の入力</source>
        <translation>typing in node %1 %2</translation>
    </message>
    <message>
        <source>%1 の入力</source>
        <translation>typing in %1</translation>
    </message>
    <message>
        <source>部材 %1 %2 の入力</source>
        <translation>typing in member %1 %2</translation>
    </message>
    <message>
        <source>節点 %1 %2 方向の固定</source>
        <translation>fixing node %1 in %2</translation>
    </message>
    <message>
        <source>節点 %1 %2 方向の固定の解除</source>
        <translation>freeing node %1 in %2</translation>
    </message>
    <message>
        <source>Truss_x.$$$ と Truss.csv を作業フォルダー %1 に書き出します</source>
        <translation>Writes Truss_x.$$$ and Truss.csv into the working folder %1</translation>
    </message>
    <message>
        <source>作業フォルダー %1 の Truss.csv を読み、Truss-1.tex と Truss-2.tex を書き出します</source>
        <translation>Reads Truss.csv and writes Truss-1.tex and Truss-2.tex in the working folder %1</translation>
    </message>
    <message>
        <source>作業フォルダー：%1</source>
        <translation>Working folder: %1</translation>
    </message>
</context>
<context>
    <name>Form2</name>
    <message>
        <source>部材の検定…</source>
        <translation>Member check…</translation>
    </message>
    <message>
        <source>影響線…</source>
        <translation>Influence line…</translation>
    </message>
    <message>
        <source>PNG 画像</source>
        <translation>PNG image</translation>
    </message>
    <message>
        <source>SVG 画像</source>
        <translation>SVG image</translation>
    </message>
    <message>
        <source>PDF 文書</source>
        <translation>PDF document</translation>
    </message>
    <message>
        <source>報告書を PDF で保存…</source>
        <translation>Save report as PDF…</translation>
    </message>
    <message>
        <source>この窓を閉じないとデータ変更はできない．</source>
        <translation>Close this window to change the data.</translation>
    </message>
    <message>
        <source>応力の色は絶対値の大きさ</source>
        <translation>Colour: absolute stress</translation>
    </message>
    <message>
        <source>応力大</source>
        <translation>High</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Mid</translation>
    </message>
    <message>
        <source>小</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>引張軸力</source>
        <translation>Tension</translation>
    </message>
    <message>
        <source>圧縮軸力</source>
        <translation>Compr.</translation>
    </message>
    <message>
        <source>誇張された変形図</source>
        <translation>Deformed shape</translation>
    </message>
    <message>
        <source>【＊付応力＝座屈】</source>
        <translation>Stress * = buckles</translation>
    </message>
    <message>
        <source>応力・軸力・たわみ
表示の切り替え</source>
        <translation>Switch: stress, axial
force, deflection</translation>
    </message>
    <message>
        <source>振動モード…</source>
        <translation>Modes…</translation>
    </message>
    <message>
        <source>Stress (N/mm^2)</source>
        <translation>Stresses</translation>
    </message>
    <message>
        <source>Axial Force (N)</source>
        <translation>Axial forces</translation>
    </message>
    <message>
        <source>z-Displacement (mm)</source>
        <translation>z displacements</translation>
    </message>
    <message>
        <source>部材</source>
        <translation>Member</translation>
    </message>
    <message>
        <source>節点</source>
        <translation>Node</translation>
    </message>
    <message>
        <source>軸力 (N)</source>
        <translation>Axial force (N)</translation>
    </message>
    <message>
        <source>z 変位 (mm)</source>
        <translation>z displacement (mm)</translation>
    </message>
    <message>
        <source>座屈</source>
        <translation>Buckles</translation>
    </message>
    <message>
        <source>座屈する</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>応力図</source>
        <translation>Stresses</translation>
    </message>
    <message>
        <source>軸力図</source>
        <translation>Axial forces</translation>
    </message>
    <message>
        <source>変形図</source>
        <translation>Deformed shape</translation>
    </message>
    <message>
        <source>%1：部材 %2 本</source>
        <translation>%1: %2 members</translation>
    </message>
    <message>
        <source>%1：節点 %2 個</source>
        <translation>%1: %2 nodes</translation>
    </message>
    <message>
        <source>最大引張 %1 %2（部材 %3）</source>
        <translation>the largest tension %1 %2 in member %3</translation>
    </message>
    <message>
        <source>最大圧縮 %1 %2（部材 %3）</source>
        <translation>the largest compression %1 %2 in member %3</translation>
    </message>
    <message>
        <source>最大変位 %1 mm（節点 %2）</source>
        <translation>the largest displacement %1 mm at node %2</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>応力 (N/mm²)</source>
        <translation>Stress (N/mm^2)</translation>
    </message>
    <message>
        <source>。</source>
        <translation>; </translation>
    </message>
    <message>
        <source>名前を付けて図を保存…</source>
        <translation>Save view as…</translation>
    </message>
    <message>
        <source>報告書を印刷…</source>
        <translation>Print…</translation>
    </message>
</context>
<context>
    <name>Form3</name>
    <message>
        <source>要素 1</source>
        <translation>Elem. 1</translation>
    </message>
    <message>
        <source>節点左</source>
        <translation>Left node</translation>
    </message>
    <message>
        <source>右</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>断面積</source>
        <translation>Area</translation>
    </message>
    <message>
        <source>断面2次 E/E0</source>
        <translation>Inertia  E/E0</translation>
    </message>
    <message>
        <source>断面積 mm^2：ヤング率比 E/E0; E0 基準 Young 率：断面２次 mm^4</source>
        <translation>Area mm^2; modulus ratio E/E0, E0 base modulus; inertia mm^4</translation>
    </message>
    <message>
        <source>不静定次数 =</source>
        <translation>Indeterm. =</translation>
    </message>
    <message>
        <source>各要素について、節点 1 から順に、左右の節点番号、断面積 (mm^2)、断面2次モーメント (mm^4)、部材のヤング率比 E/E0 を入力します。要素 1 の左節点は 1 に固定され、変更できません。使わない要素の左節点は -1 のままにしてください。データは節点データの画面の Save で保存します。右上の不静定次数は、Analyze を押したときに計算して表示されます。この画面を閉じるとプログラムが終了します。</source>
        <translation>For each element, from node 1 on: left and right node numbers, area (mm^2), second moment of area (mm^4), modulus ratio E/E0. Element 1&apos;s left node is fixed to 1; an unused element keeps left node -1. Save in the nodal data window stores the data. Analyze works out the degree of static indeterminacy (top right). Closing this window ends the program.</translation>
    </message>
    <message>
        <source>要素 %1 左節点</source>
        <translation>Member %1 left node</translation>
    </message>
    <message>
        <source>要素 %1 右節点</source>
        <translation>Member %1 right node</translation>
    </message>
    <message>
        <source>要素 %1 断面積</source>
        <translation>Member %1 area</translation>
    </message>
    <message>
        <source>要素 %1 断面2次モーメント</source>
        <translation>Member %1 second moment</translation>
    </message>
    <message>
        <source>要素 %1 E/E0</source>
        <translation>Member %1 E/E0</translation>
    </message>
    <message>
        <source>不静定次数</source>
        <translation>Degree of static indeterminacy</translation>
    </message>
</context>
<context>
    <name>FreeMotion</name>
    <message>
        <source>%1 が x 方向に移動できます。</source>
        <translation>%1 can move in x.</translation>
    </message>
    <message>
        <source>%1 が z 方向に移動できます。</source>
        <translation>%1 can move in z.</translation>
    </message>
    <message>
        <source>%1 が移動できます。</source>
        <translation>%1 can move.</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>トラスに支点がありません。</source>
        <translation>The truss has no supports.</translation>
    </message>
    <message>
        <source>トラス全体が x 方向に移動できます。</source>
        <translation>The whole truss can move in x.</translation>
    </message>
    <message>
        <source>トラス全体が z 方向に移動できます。</source>
        <translation>The whole truss can move in z.</translation>
    </message>
    <message>
        <source>トラス全体が回転できます。</source>
        <translation>The whole truss can turn.</translation>
    </message>
    <message>
        <source>トラス全体が移動できます。</source>
        <translation>The whole truss can move.</translation>
    </message>
    <message>
        <source>トラス全体が移動・回転できます。</source>
        <translation>The whole truss can move and turn.</translation>
    </message>
    <message>
        <source>トラス全体が節点 %1 を中心に回転できます。</source>
        <translation>The whole truss can turn about node %1.</translation>
    </message>
    <message>
        <source>節点 %1</source>
        <translation>Node %1</translation>
    </message>
    <message>
        <source>節点 %1 と %2</source>
        <translation>Nodes %1 and %2</translation>
    </message>
    <message>
        <source>節点 %1 ほか</source>
        <translation>Nodes %1 and others</translation>
    </message>
</context>
<context>
    <name>Influence</name>
    <message>
        <source>経路</source>
        <translation>Path</translation>
    </message>
    <message>
        <source>influence.csv を保存…</source>
        <translation>Save influence.csv…</translation>
    </message>
    <message>
        <source>vehicle.csv を保存…</source>
        <translation>Save vehicle.csv…</translation>
    </message>
    <message>
        <source>図を保存…</source>
        <translation>Save picture…</translation>
    </message>
    <message>
        <source>節点 %1 を経路に加えました。</source>
        <translation>Node %1 joins the path.</translation>
    </message>
    <message>
        <source>節点 %1 はすでに経路にあります。</source>
        <translation>Node %1 is on the path already.</translation>
    </message>
    <message>
        <source>部材 %1 を選びました。</source>
        <translation>Member %1 is chosen.</translation>
    </message>
    <message>
        <source>保存する影響線がありません。</source>
        <translation>There is no influence line to save.</translation>
    </message>
    <message>
        <source>保存する車両がありません。</source>
        <translation>There is no vehicle to save: type one.</translation>
    </message>
    <message>
        <source>CSV ファイル</source>
        <translation>CSV file</translation>
    </message>
    <message>
        <source>経路を消す</source>
        <translation>Clear path</translation>
    </message>
    <message>
        <source>部材</source>
        <translation>Member</translation>
    </message>
    <message>
        <source>車両</source>
        <translation>Vehicle</translation>
    </message>
    <message>
        <source>部材 %1 の影響線（1 N あたりの N）</source>
        <translation>Influence line of member %1 (N per N)</translation>
    </message>
    <message>
        <source>車両：前軸位置 %1 mm、部材軸力 %2 N</source>
        <translation>Vehicle: front axle at %1 mm, force %2 N</translation>
    </message>
    <message>
        <source>節点</source>
        <translation>node</translation>
    </message>
    <message>
        <source>影響線</source>
        <translation>Influence line</translation>
    </message>
    <message>
        <source>縦距 (N/N)</source>
        <translation>Ordinate (N/N)</translation>
    </message>
    <message>
        <source>位置 (mm)</source>
        <translation>Position (mm)</translation>
    </message>
    <message>
        <source>応力図で経路の節点を順にクリックし（入力も可）、次に部材をクリックしてください。</source>
        <translation>Click the path&apos;s nodes in order in the stress view (or type them), then click a member.</translation>
    </message>
    <message>
        <source>Analyze のモデルがありません。Analyze してから開いてください。</source>
        <translation>There is no model of an Analyze: press Analyze, then open this window.</translation>
    </message>
    <message>
        <source>データは最後の Analyze から変更されています。影響線はその時のモデルのものです。</source>
        <translation>The panels have changed since the last Analyze; the influence line is that of the model analysed then.</translation>
    </message>
    <message>
        <source>この番号の部材はありません。</source>
        <translation>There is no member of this number.</translation>
    </message>
    <message>
        <source>最大 %1 N（前軸位置 %2 mm）、最小 %3 N（前軸位置 %4 mm）</source>
        <translation>Largest %1 N, front axle at %2 mm; smallest %3 N, front axle at %4 mm</translation>
    </message>
    <message>
        <source>経路には 2 つ以上の節点が必要です。</source>
        <translation>a path needs two nodes or more</translation>
    </message>
    <message>
        <source>節点 %1 は使われていません。</source>
        <translation>node %1 is not in use</translation>
    </message>
    <message>
        <source>節点 %1 が 2 回あります。</source>
        <translation>node %1 is named twice</translation>
    </message>
    <message>
        <source>節点 %1 は前の節点と同じ位置にあります。</source>
        <translation>node %1 stands where the node before it stands</translation>
    </message>
    <message>
        <source>車両の軸がありません。</source>
        <translation>no axle given</translation>
    </message>
    <message>
        <source>軸 %1：LOAD@OFFSET の形の 2 つの数値ではありません。</source>
        <translation>axle %1: not LOAD@OFFSET, two decimal numbers</translation>
    </message>
    <message>
        <source>軸 %1：荷重が正ではありません。</source>
        <translation>axle %1: the load is not positive</translation>
    </message>
    <message>
        <source>軸 %1：前軸のオフセットが 0 ではありません。</source>
        <translation>axle %1: the front axle&apos;s offset is not 0</translation>
    </message>
    <message>
        <source>軸 %1：前の軸より後ろにありません。</source>
        <translation>axle %1: not behind the axle before it</translation>
    </message>
    <message>
        <source>軸 %1：そこまでの荷重の合計が数値の範囲を超えます。</source>
        <translation>axle %1: the loads up to it add up to more than a number holds</translation>
    </message>
    <message>
        <source>縦距は最大 %1（節点 %2）、最小 %3（節点 %4）です。</source>
        <translation>The ordinates run from %3 at node %4 to %1 at node %2.</translation>
    </message>
</context>
<context>
    <name>MemberCheck</name>
    <message>
        <source>検定式</source>
        <translation>Rule</translation>
    </message>
    <message>
        <source>基準強度 F (N/mm²)</source>
        <translation>Strength F (N/mm²)</translation>
    </message>
    <message>
        <source>座屈長さ係数 K</source>
        <translation>Length factor K</translation>
    </message>
    <message>
        <source>γM0</source>
        <translation>γM0</translation>
    </message>
    <message>
        <source>γM1</source>
        <translation>γM1</translation>
    </message>
    <message>
        <source>部分係数 γM0</source>
        <translation>Partial factor γM0</translation>
    </message>
    <message>
        <source>部分係数 γM1</source>
        <translation>Partial factor γM1</translation>
    </message>
    <message>
        <source>許容応力度</source>
        <translation>Allowables</translation>
    </message>
    <message>
        <source>長期・短期</source>
        <translation>Long or short term</translation>
    </message>
    <message>
        <source>長期</source>
        <translation>long term</translation>
    </message>
    <message>
        <source>短期</source>
        <translation>short term</translation>
    </message>
    <message>
        <source>K</source>
        <translation>K</translation>
    </message>
    <message>
        <source>面外座屈長さ
(mm)</source>
        <translation>LOUT
(mm)</translation>
    </message>
    <message>
        <source>面外細長比</source>
        <translation>Slenderness
out of plane</translation>
    </message>
    <message>
        <source>グループ「%1」の K と面外座屈長さ LOUT には正の数を入力してください。</source>
        <translation>Group &quot;%1&quot;: K and LOUT must be positive numbers.</translation>
    </message>
    <message>
        <source>%1 には正の数を入力してください。</source>
        <translation>%1 must be a positive number.</translation>
    </message>
    <message>
        <source>%1 の「%2」は扱える数の範囲を超えています。</source>
        <translation>%1 &quot;%2&quot; is out of range.</translation>
    </message>
    <message>
        <source>検定式を選んでください。</source>
        <translation>Choose a rule.</translation>
    </message>
    <message>
        <source>断面表</source>
        <translation>Section table</translation>
    </message>
    <message>
        <source>参照…</source>
        <translation>Browse…</translation>
    </message>
    <message>
        <source>部材を選定</source>
        <translation>Size members</translation>
    </message>
    <message>
        <source>グループ</source>
        <translation>Groups</translation>
    </message>
    <message>
        <source>断面表を開く</source>
        <translation>Open a section table</translation>
    </message>
    <message>
        <source>断面表 (CSV)</source>
        <translation>Section table (CSV)</translation>
    </message>
    <message>
        <source>部材の選定</source>
        <translation>Size members</translation>
    </message>
    <message>
        <source>要素データに書き込む</source>
        <translation>Write into the element data</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>部材</source>
        <translation>Member</translation>
    </message>
    <message>
        <source>断面</source>
        <translation>Section</translation>
    </message>
    <message>
        <source>軸力
(N)</source>
        <translation>Force
(N)</translation>
    </message>
    <message>
        <source>細長比</source>
        <translation>Slenderness</translation>
    </message>
    <message>
        <source>決定要因</source>
        <translation>Governs</translation>
    </message>
    <message>
        <source>判定</source>
        <translation>Passes</translation>
    </message>
    <message>
        <source>書き込む前に結果ウィンドウを閉じます。書き込み後に Analyze を押してください。よろしいですか？</source>
        <translation>The results window closes first; press Analyze afterwards. Continue?</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>none</translation>
    </message>
    <message>
        <source>引張</source>
        <translation>tension</translation>
    </message>
    <message>
        <source>圧縮</source>
        <translation>compression</translation>
    </message>
    <message>
        <source>座屈</source>
        <translation>buckling</translation>
    </message>
    <message>
        <source>細長比制限</source>
        <translation>slenderness</translation>
    </message>
    <message>
        <source>基準強度 F</source>
        <translation>Strength F</translation>
    </message>
    <message>
        <source>部材の検定</source>
        <translation>Member check</translation>
    </message>
    <message>
        <source>検定比の図</source>
        <translation>Stress ratios</translation>
    </message>
    <message>
        <source>安全率 ν</source>
        <translation>Safety NU</translation>
    </message>
    <message>
        <source>色は検定比 |σ|/許容応力度</source>
        <translation>Colour: ratio |σ| / allowable</translation>
    </message>
    <message>
        <source>応力度
(N/mm²)</source>
        <translation>Stress
(N/mm²)</translation>
    </message>
    <message>
        <source>許容応力度
(N/mm²)</source>
        <translation>Allowable
(N/mm²)</translation>
    </message>
    <message>
        <source>検定比</source>
        <translation>Ratio</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>NG</source>
        <translation>no</translation>
    </message>
    <message>
        <source>＞ 1</source>
        <translation>&gt; 1</translation>
    </message>
    <message>
        <source>%1（A %2 mm²、I %3 mm⁴）：部材 %4</source>
        <translation>%1 (A %2 mm^2, I %3 mm^4): element %4</translation>
    </message>
    <message>
        <source>%1（A %2 mm²、I %3 mm⁴）：部材 %4（%5 本）</source>
        <translation>%1 (A %2 mm^2, I %3 mm^4): elements %4</translation>
    </message>
    <message>
        <source>質量 %1 kg、最大検定比 %2、解析 1 回</source>
        <translation>Mass %1 kg; largest ratio %2; 1 analysis.</translation>
    </message>
    <message>
        <source>質量 %1 kg、最大検定比 %2、解析 %3 回</source>
        <translation>Mass %1 kg; largest ratio %2; %3 analyses.</translation>
    </message>
    <message>
        <source>部材 %1 は %2 でも NG です（検定比 %3）。</source>
        <translation>Member %1 fails even with %2 (ratio %3).</translation>
    </message>
    <message>
        <source>部材 %1 はどれも %2 でも NG です（検定比 %3）。</source>
        <translation>Members %1 fail even with %2 (ratio %3).</translation>
    </message>
    <message>
        <source>同じ設計に戻ったため、選定を打ち切りました。それまでの OK の設計で最も軽いものを残します。</source>
        <translation>The sizing stopped: a design came back; the lightest passing design seen is kept.</translation>
    </message>
    <message>
        <source>解析 %1 回で選定を打ち切りました。それまでの OK の設計で最も軽いものを残します。</source>
        <translation>The sizing stopped after %1 analyses; the lightest passing design seen is kept.</translation>
    </message>
    <message>
        <source>グループ「%1」は 1-6 や 7,9,11:0.9 のような部材の並びではありません。</source>
        <translation>Group &quot;%1&quot; is not a list of members such as 1-6 or 7,9,11:0.9.</translation>
    </message>
    <message>
        <source>部材 %1 が二つのグループにあります。</source>
        <translation>Member %1 is named in two groups.</translation>
    </message>
    <message>
        <source>部材 %1 はありません。</source>
        <translation>There is no member %1.</translation>
    </message>
    <message>
        <source>断面表が選ばれていません。</source>
        <translation>No section table is chosen.</translation>
    </message>
    <message>
        <source>節点 %1 の %2 方向で部材の軸力が荷重とつり合いません。解析でトラスが不安定と判定されたため、部材を検定しません。</source>
        <translation>The member forces do not balance the loads at node %1 in %2: the analysis found the truss unstable, so no member is checked.</translation>
    </message>
    <message>
        <source>部材の選定には、この結果を書き出した今回のセッションの Analyze が必要です。</source>
        <translation>Size members needs an Analyze of this session that wrote this report.</translation>
    </message>
    <message>
        <source>最後の Analyze の後に入力データが変更されています。Analyze を押してから部材を選定してください。</source>
        <translation>The input windows changed after the last Analyze: press Analyze before Size members.</translation>
    </message>
    <message>
        <source>選定できません：%1。</source>
        <translation>Cannot size: %1.</translation>
    </message>
    <message>
        <source>選定を始められません：%1</source>
        <translation>The sizing cannot start: %1</translation>
    </message>
    <message>
        <source>選定を中断しました：%1</source>
        <translation>The sizing stopped: %1</translation>
    </message>
    <message>
        <source>どの部材もすでにその断面です。変更はありません。%1</source>
        <translation>Every member has its section already; nothing to change. %1</translation>
    </message>
    <message>
        <source>検定する部材がありません。</source>
        <translation>No members to check.</translation>
    </message>
    <message>
        <source>部材は OK、検定比 %2（部材 %3、%4）</source>
        <translation>The member passes; largest ratio %2 in member %3 (%4).</translation>
    </message>
    <message>
        <source>全 %1 部材 OK、最大検定比 %2（部材 %3、%4）</source>
        <translation>All %1 members pass; largest ratio %2 in member %3 (%4).</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>部材の選定により、要素データの次の %1 行の A と I を書き換えます。</source>
        <translation>Size members changes A and I in these %1 element rows:</translation>
    </message>
    <message>
        <source>1 部材が NG（部材 %5）、最大検定比 %2（部材 %3、%4）</source>
        <translation>1 member fails: %5; largest ratio %2 in member %3 (%4).</translation>
    </message>
    <message>
        <source>%1 部材が NG（部材 %5）、最大検定比 %2（部材 %3、%4）</source>
        <translation>%1 members fail: %5; largest ratio %2 in member %3 (%4).</translation>
    </message>
    <message>
        <source>面外座屈</source>
        <translation>buckling out of plane</translation>
    </message>
</context>
<context>
    <name>ModelView</name>
    <message>
        <source>トラスは動きます：%1</source>
        <translation>The truss can move: %1</translation>
    </message>
    <message>
        <source>問題点</source>
        <translation>Problems</translation>
    </message>
    <message>
        <source>モデル図</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>E0</source>
        <translation>E0</translation>
    </message>
    <message>
        <source>節点 %1 x</source>
        <translation>Node %1 x</translation>
    </message>
    <message>
        <source>節点 %1 z</source>
        <translation>Node %1 z</translation>
    </message>
    <message>
        <source>節点 %1 荷重 x</source>
        <translation>Node %1 load x</translation>
    </message>
    <message>
        <source>節点 %1 荷重 z</source>
        <translation>Node %1 load z</translation>
    </message>
    <message>
        <source>部材 %1 左節点</source>
        <translation>Member %1 left node</translation>
    </message>
    <message>
        <source>部材 %1 右節点</source>
        <translation>Member %1 right node</translation>
    </message>
    <message>
        <source>部材 %1 断面積</source>
        <translation>Member %1 area</translation>
    </message>
    <message>
        <source>部材 %1 断面二次モーメント</source>
        <translation>Member %1 second moment</translation>
    </message>
    <message>
        <source>部材 %1 E/E0</source>
        <translation>Member %1 E/E0</translation>
    </message>
    <message>
        <source>節点 %1 は節点 %2 と同じ位置にあります。</source>
        <translation>Node %1 is at the same point as node %2.</translation>
    </message>
    <message>
        <source>節点 %1 にはどの部材もつながっていません。</source>
        <translation>Node %1: no member reaches it.</translation>
    </message>
    <message>
        <source>節点 %1 x：固定した方向に荷重が加えられています。</source>
        <translation>Node %1, x: Error! Load applied on fixed point!</translation>
    </message>
    <message>
        <source>節点 %1 z：固定した方向に荷重が加えられています。</source>
        <translation>Node %1, z: Error! Load applied on fixed point!</translation>
    </message>
    <message>
        <source>部材 %1：節点 %2 は使われていません。</source>
        <translation>Member %1: node %2 is not in use.</translation>
    </message>
    <message>
        <source>部材 %1：節点 %2 は範囲外です。</source>
        <translation>Member %1: node %2 is out of range.</translation>
    </message>
    <message>
        <source>部材 %1 の長さが 0 です。</source>
        <translation>Member %1 has zero length.</translation>
    </message>
    <message>
        <source>部材 %1 は部材 %2 と同じ節点を結んでいます。</source>
        <translation>Member %1 joins the same nodes as member %2.</translation>
    </message>
    <message>
        <source>トラスに支点がありません。</source>
        <translation>The truss has no supports.</translation>
    </message>
    <message>
        <source>問題は見つかりません。</source>
        <translation>No problems found.</translation>
    </message>
    <message>
        <source>節点 %1：x %2、z %3、%4、荷重 x %5、z %6</source>
        <translation>Node %1: x %2, z %3; %4; loads x %5, z %6</translation>
    </message>
    <message>
        <source>x・z 方向固定</source>
        <translation>fixed in x and z</translation>
    </message>
    <message>
        <source>x 方向固定</source>
        <translation>fixed in x</translation>
    </message>
    <message>
        <source>z 方向固定</source>
        <translation>fixed in z</translation>
    </message>
    <message>
        <source>支持なし</source>
        <translation>free</translation>
    </message>
    <message>
        <source>部材 %1：節点 %2-%3、A %4、I %5、E/E0 %6</source>
        <translation>Member %1: nodes %2-%3; A %4, I %5, E/E0 %6</translation>
    </message>
    <message>
        <source>%1、長さ %2 mm</source>
        <translation>%1; length %2 mm</translation>
    </message>
    <message>
        <source>無限大</source>
        <translation>infinity</translation>
    </message>
    <message>
        <source>節点 %1 個、部材 %2 本、問題点 %3 件</source>
        <translation>%1 nodes, %2 members, %3 problems.</translation>
    </message>
</context>
<context>
    <name>Modes</name>
    <message>
        <source>モード</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>動かす</source>
        <translation>Swing</translation>
    </message>
    <message>
        <source>止める</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>振動数 %1 Hz</source>
        <translation>Frequency %1 Hz</translation>
    </message>
    <message>
        <source>周期 %1 s</source>
        <translation>period %1 s</translation>
    </message>
    <message>
        <source>質量は部材の自重（密度 %1 kg/m³ × 断面積）を両端の節点に半分ずつ置いたものです。</source>
        <translation>The mass is the members&apos; own weight (density %1 kg/m³ × area), half at each end node. </translation>
    </message>
    <message>
        <source>全質量は %1 kg です。</source>
        <translation>Total mass %1 kg.</translation>
    </message>
    <message>
        <source>Analyze のモデルがありません。Analyze してから開いてください。</source>
        <translation>There is no model of an Analyze. Analyze, then open this window.</translation>
    </message>
    <message>
        <source>データは最後の Analyze から変更されています。モードはその時のモデルのものです。</source>
        <translation>The data have changed since the last Analyze. The modes are of that Analyze&apos;s model.</translation>
    </message>
    <message>
        <source>モード %1</source>
        <translation>Mode %1</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>節点に質量 %1 kg を加えています。</source>
        <translation>Masses of %1 kg are added at nodes. </translation>
    </message>
    <message>
        <source>節点の質量 (kg)</source>
        <translation>Node masses (kg)</translation>
    </message>
    <message>
        <source>節点番号:質量 を空白で区切って入力します（例 9:500 3:250）。</source>
        <translation>Node:mass pairs apart by blanks (for example 9:500 3:250).</translation>
    </message>
    <message>
        <source>「%1」は 節点番号:質量 と読めません。</source>
        <translation>&quot;%1&quot; does not read as node:mass.</translation>
    </message>
</context>
</TS>
