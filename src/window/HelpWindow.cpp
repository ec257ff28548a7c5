/*
 * Holds the two help texts and builds the window that shows the longer one. The short help is a
 * table of lines that ShortText joins into plain text; the long help is one HTML literal that Html
 * turns into a QString and the constructor hands to a text browser. Both functions are static, so
 * a text can be had without making a window. The texts are constants: a control whose behaviour or
 * caption changes needs its words changed here by hand, sometimes in both texts, since nothing
 * ties them to the widgets.
 */
#include "window/HelpWindow.h"

#include <QStringList>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <array>

namespace {

// The puzzle's name also stands at the top of both texts below, so a new name has to be entered in
// all three places. The space inside the name is an ideographic one, and a search typed with an
// ordinary space does not find it.
const QString HelpWindowTitle = QStringLiteral("説明 － ロワナパズル　ブリンドル");
constexpr QSize HelpWindowSize(680, 640);

// The short help, line by line; the ideographic spaces belong to the text.
const std::array<const char16_t*, 34> HelpLines = {
    u"",
    u"    ロワナパズル　ブリンドル",
    u"      (1) 灰色の線のいくつかを黒く太い線に変えて，盤面をブロックに分ける。",
    u"      (2) 各ブロックは，星（小さい◯，●）を１つだけ含み，",
    u"      　　その星に関して点対称の図形にならなければいけない。",
    u"      (3) 星の色はパズルを解くことには関係ない。",
    u"      　　パズルが成功するとブロックを色付けして図柄が浮かぶという趣向。",
    u"",
    u"    補助機能",
    u"      (1) 境界にならないとわかった線を，銀色の細い線にすることができる。",
    u"      (2) 星とマスを指定して，対称のマスを知ることができる。",
    u"",
    u"",
    u"    問題作成時の操作",
    u"      (1) 星を置く位置を，左クリックすると，無し→◯→●→無し　と変化する。",
    u"      (2) 星を置く位置を，右クリックすると，無し←◯←●←無し　と変化する。",
    u"",
    u"    パズル実行時の操作",
    u"      (1) 線を左クリックすると，銀色→灰色→黒色　と変化する。",
    u"      (2) 線を右クリックすると，銀色←灰色←黒色　と変化する。",
    u"      (3) SHIFTキーを押しながら，星をクリックすると，その星を記憶する。",
    u"      (4) SHIFTキーを押しながら，マスをクリックすると，押している間，",
    u"      　　(3)の星に関して，そのマスと対称のマスの色を変えて知らせる。",
    u"",
    u"    画面の操作",
    u"      (1) 左端にあるトラックバーの爪を移動すると，拡大縮小する。",
    u"      (2) 右端にあるスクロールバーの爪を移動すると，盤が上下に移動する。",
    u"      (3) 下端にあるスクロールバーの爪を移動すると，盤が左右に移動する。",
    u"      (4) 爪を端まで移動すると，盤の端が中央にくる。",
    u" ",
    u" ",
    u" ",
    u" ",
    u" ",
};

// The whole help, section by section. Every control of the window is described here: the buttons of
// the right-hand column, the mouse on the board, the keys and the menus with their shortcuts.
const char16_t HelpBody[] = uR"(
<h2>ロワナパズル　ブリンドル</h2>
<p>灰色の線のいくつかを黒く太い線に変えて、盤面をブロック（部屋）に分けるパズルです。
各部屋は星（○か●）をちょうど１つ含み、その星に関して点対称の形でなければなりません。
星の色は解き方には関係なく、成功すると部屋が星の色で塗られて絵が浮かびます。</p>

<h3>右側の列</h3>
<p>まず「選んでください」で <b>問題編集</b> か <b>パズルを解く</b> を選びます。</p>
<table border="1" cellspacing="0" cellpadding="3">
<tr><th colspan="2">問題（問題編集）</th></tr>
<tr><td>開く</td><td>問題のファイルを開いて編集します。</td></tr>
<tr><td>新規作成</td><td>「サイズ」で盤の大きさ（小 10×10・中 25×25・大 31×45・特大 50×64）を選ぶと、空の盤になります。「任意の大きさ…」を選ぶと、縦と横を１から１２５までで決められます。</td></tr>
<tr><td>保存</td><td>編集中の問題をファイルに保存します。</td></tr>
<tr><th colspan="2">パズル（パズルを解く）</th></tr>
<tr><td>開く</td><td>問題か、途中まで解いて保存したパズルを開きます。</td></tr>
<tr><td>開始</td><td>最初から解き始めます。時計が０から動きます。</td></tr>
<tr><td>続行</td><td>中断したところ、または開いたパズルの続きから解きます。</td></tr>
<tr><td>一手戻る</td><td>最後の一手を取り消します。</td></tr>
<tr><td>中断</td><td>時計を止めます。盤のクリックは「続行」まで効きません。</td></tr>
<tr><td>保存</td><td>手順と時間ごとパズルを保存します。</td></tr>
<tr><td colspan="2">解いている間（時計が動いている間）は、保存と開始は押せません。先に「中断」を押してください。</td></tr>
<tr><td>時間</td><td>解き始めてからの時間です。</td></tr>
<tr><td>部屋/星</td><td>いまの部屋の数と星の数です。同じ数になると盤が判定されます。</td></tr>
<tr><td>パズル集…</td><td>（この３つは、パズルを解くときメニューバーの右端にあります）付属の問題と自分のフォルダの問題を、空の盤の絵、大きさ、難しさ、解いたかどうかと最高記録とともに一覧にします。ダブルクリックか「開いて始める」で、その問題を開いて解き始めます。「フォルダを選ぶ…」で自分の問題のフォルダを選べます。</td></tr>
<tr><td>次の問題</td><td>解けたあと、パズル集でまだ解いていない次の問題を開いて解き始めます。</td></tr>
<tr><td>新しい問題…</td><td>大きさ、難しさ、部屋の大きさ（小さめ・標準・大きめ）を選ぶと、問題を作ってすぐに解き始めます。作っている間も窓は使え、「キャンセル」で止められます。</td></tr>
<tr><th colspan="2">下の２つ</th></tr>
<tr><td>説明を見る</td><td>押している間、盤の上に短い説明を出します。クリックするとこの説明の窓を開きます。</td></tr>
<tr><td>終了</td><td>プログラムを終わります。保存していない変更があれば確かめます。</td></tr>
</table>

<h3>盤の上のマウス（パズルを解くとき）</h3>
<ul>
<li>線を<b>左クリック</b>：銀色 → 灰色 → 黒色 と変わります。</li>
<li>線を<b>右クリック</b>：黒色 → 灰色 → 銀色 と戻ります（中ボタンも右クリックと同じです）。
銀色になった線には、真ん中に青い×印が付きます。「境界にならない」という自分用の印です（星に触れる線は初めから銀色で、×印は付きません）。</li>
<li>星の近くをクリック（<b>星をクリック</b>）：その星の部屋だけを判定し、正しければ色を付けます。正しくなければ、その部屋に印が付き、理由（星が２つ以上ある、点対称でない）が盤の上の欄に出ます（次のクリックまで）。</li>
<li><b>SHIFT</b>キーを押しながら星をクリック：その星を記憶します（星の色が変わります）。</li>
<li><b>SHIFT</b>キーを押しながらマスをクリック：押している間、記憶した星に関してそのマスと対称なマスに色を付けます。</li>
<li>星に触れる線は変えられません（音が鳴ります）。</li>
<li>線を押したまま盤の線に沿って<b>ドラッグ</b>すると、通った線すべてに同じボタンのクリックをします。長い境界を一度に引けます。</li>
<li><b>Ctrl</b>キーを押しながら<b>矢印キー</b>：盤の上のカーソルを動かします。<b>スペース</b>か<b>Enter</b>でカーソルの線を左クリック、<b>BackSpace</b>で右クリックしたことになります。</li>
<li>「失敗」のときは、条件に合わない部屋に印が付きます（次の一手まで）。</li>
<li>中断している間は、盤の線と星が隠れます。</li>
</ul>

<h3>盤の上のマウス（問題編集のとき）</h3>
<ul>
<li>星を置く位置（マスの中心、辺の中点、格子点）を<b>左クリック</b>：無し → ○ → ● → 無し と変わります。</li>
<li><b>右クリック</b>：無し → ● → ○ → 無し と逆に変わります。</li>
<li>問題編集の盤には星と格子だけが出ます。解いていた線や色、×印は「パズルを解く」に戻ると元どおり出ます。</li>
</ul>

<h3>問題の確かめ（問題編集のとき）</h3>
<ul>
<li>盤の下の欄に、今の星で解がいくつあるかが出ます：<b>一意</b>（難しさと、理詰めで解けるときはその点数付き。例：一意（普通・12点））、<b>解が複数</b>、<b>解なし</b>、調べている間は<b>調べています…</b>（2秒を過ぎると、かかっている秒数と<b>中止</b>ボタンも出ます。中止すると<b>調べきれませんでした</b>と出ます）。星を置くたびに調べ直します。</li>
<li>解が複数のとき<b>違いを表示</b>を押すと、二つの解で違うマスに印が付きます（次に星を変えるまで）。</li>
<li>解なしのときは、理詰めで矛盾が見つかったマスに印が付きます（見つかったときだけ）。</li>
<li>問題を開くたびに、プログラムを起動したフォルダーに <b>CrossCheck.txt</b> を書き直します（初めて書いたときだけ、盤の上の欄に場所が出ます）。行と列ごとの白い星と黒い星の数の表で、星の位置を紙の問題と照らし合わせるのに使います。
表の行と列は<b>半マス単位</b>で数えます：マスの中心、辺の中点、格子点にそれぞれ番号が付くので、10行の盤では1から19までになります（ヒントの「2行3列」などはマス単位で、1から10までです）。</li>
</ul>

<h3>画面の操作</h3>
<ul>
<li><b>矢印キー</b>：盤を上下左右に動かします。<b>SHIFT</b>キーを押しながらだと１０倍動きます。</li>
<li><b>Ctrl</b>キーを押しながら盤をドラッグ（Ctrl-ドラッグ）：盤をつかんで動かします。どのモードでも使えます。</li>
<li>マウスの<b>ホイール</b>：盤を上下に動かします。SHIFTキーを押しながらだと左右に、Ctrlキーを押しながらだとマウスの位置を中心に拡大・縮小します。</li>
<li>左端のトラックバーの爪：拡大・縮小します。</li>
<li>右端と下端のスクロールバー：盤を上下、左右に動かします。爪を端まで動かすと盤の端が中央に来ます。</li>
</ul>

<h3>メニューとショートカットキー</h3>
<table border="1" cellspacing="0" cellpadding="3">
<tr><th>メニュー</th><th>項目</th><th>キー</th></tr>
<tr><td rowspan="6">ファイル</td><td>開く…（表示中の列の「開く」）</td><td>Ctrl+O</td></tr>
<tr><td>パズル集…（パズルを解く列に切り替えて一覧を開きます）</td><td></td></tr>
<tr><td>保存…（表示中の列の「保存」）</td><td>Ctrl+S</td></tr>
<tr><td>最近使ったファイル（最近開いたり保存したりした１０個）</td><td></td></tr>
<tr><td>印刷… ／ PDFに書き出す… ／ 画像として保存…</td><td>Ctrl+P（印刷）</td></tr>
<tr><td>終了</td><td>Ctrl+Q</td></tr>
<tr><td rowspan="3">編集</td><td>一手戻る</td><td>Ctrl+Z</td></tr>
<tr><td>やり直す（一手戻るで取り消した手をもう一度）</td><td>Ctrl+Y、Ctrl+Shift+Z</td></tr>
<tr><td>星の編集を元に戻す ／ 星の編集をやり直す（問題編集のとき）</td><td>Ctrl+Z、Ctrl+Y</td></tr>
<tr><td rowspan="4">問題</td><td>問題編集、新規作成、サイズ、開く…、保存…</td><td></td></tr>
<tr><td>自動生成… ／ 画像から作る…（大きさ、難しさ、部屋の大きさを選んで問題を作ります）</td><td></td></tr>
<tr><td>全消去（星をすべて消します。先に確かめます）</td><td></td></tr>
<tr><td>問題を試す（編集中の問題をすぐに解きます）</td><td></td></tr>
<tr><td rowspan="4">解く</td><td>パズルを解く、開く…、開始、続行、中断、保存…</td><td></td></tr>
<tr><td>パズル集…、次の問題、新しい問題…</td><td></td></tr>
<tr><td>ヒント（次の一手とその理由を示します。もう一度でその手を打ちます。理由に出る「星A」「星B」などは、盤の星の右上に小さな文字で示します）</td><td>H</td></tr>
<tr><td>間違いを調べる（解にない黒線と、解で必要な線に付けた銀色の印を示します）</td><td></td></tr>
<tr><td rowspan="3">表示</td><td>盤を画面に合わせる</td><td>Ctrl+0</td></tr>
<tr><td>拡大 ／ 縮小</td><td>Ctrl++ ／ Ctrl+-</td></tr>
<tr><td>部屋が閉じたら判定する（閉じた部屋をすぐに判定して色を付けます）</td><td></td></tr>
<tr><td>ヘルプ</td><td>説明を見る（この窓）</td><td>F1</td></tr>
</table>
)";

}  // namespace

// HelpBody is a raw literal, so quotes and line ends stand in it as typed, and only a closing
// parenthesis followed directly by a quote would end it early. fromUtf16 is given no length and
// reads up to the terminating zero that the literal supplies. Each call builds a new QString, with
// the markup still in it.
QString THelpWindow::Html() { return QString::fromUtf16(HelpBody); }

// The result has no markup, so the spaces at the start of the lines do the indenting. The table
// has a fixed size of 34: adding a line without raising that number does not compile, while
// removing one without lowering it leaves a null pointer at the end, which fromUtf16 turns into an
// empty string and so into one more blank line.
QString THelpWindow::ShortText()
{
    QStringList help;
    for (const char16_t* line : HelpLines)
        help << QString::fromUtf16(line);
    // Newlines go between the lines and not after the last, so 34 lines give 33 newlines. As the
    // first line is empty, the text begins with a newline.
    return help.join(QChar('\n'));
}

// Left open, it does not keep the program running once the main window is closed.
THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // The parent owns the window, while Qt::Window gives it a frame of its own instead of a place
    // inside the parent. WA_DeleteOnClose is not set, so closing only hides it; ShowHelpWindow
    // relies on this, as it makes the window once, keeps the pointer and shows the same window
    // again.
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(HelpWindowTitle);
    setPalette(QPalette());  // not the window's yellow text
    setAttribute(Qt::WA_QuitOnClose, false);
    // Given the window as its parent, the layout is installed on it, and the browser follows each
    // change of the window's size, right to the edges.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    HelpBrowser = new QTextBrowser(this);
    HelpBrowser->setObjectName(QStringLiteral("HelpBrowser"));
    // Set once here, so showing the window again parses nothing and leaves the reader where they
    // had scrolled to.
    HelpBrowser->setHtml(Html());
    layout->addWidget(HelpBrowser);
    // Only the starting size; the user can change it.
    resize(HelpWindowSize);
}
