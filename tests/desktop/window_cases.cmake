# The window command cases, each a small game run headless on the 1920 x 1080 desktop.

set(REPORT "ARGS_ONLY_0 RANGE12=1000000000 +")

kv_window_game(sub_window_with_only_a_title
  SOURCE "project WIDTH=800, HEIGHT=600, TITLE=\"main\"
*SYSTEM_START
var int w
var int h
var int v
var int x
WINDOW_SET WINDOW=1, TITLE=\"sub\"
WINDOW_GET WINDOW=1, TARGET=w, CLIENT_WIDTH=1
WINDOW_GET WINDOW=1, TARGET=h, CLIENT_HEIGHT=1
WINDOW_GET WINDOW=1, TARGET=v, VISIBLE=1
WINDOW_GET WINDOW=1, TARGET=x, X=1
${REPORT} w * 1000000 + h * 1000 + v * 10 + x"
  EXPECT_STDERR "error 101000" "の値 1128128010 は")

# With the change-resolution setting (on at start) an 800 x 600 game takes the smallest 16:9
# mode of the 1920 x 1080 monitor that holds it; a second switch changes nothing.
kv_window_game(full_screen_twice
  SOURCE "project WIDTH=800, HEIGHT=600
*SYSTEM_START
var int f
var int w
WINDOW_SET WINDOW=0, FULLSCREEN=1
WINDOW_SET WINDOW=0, FULLSCREEN=1
WINDOW_GET WINDOW=0, TARGET=f, FULLSCREEN=1
WINDOW_GET WINDOW=0, TARGET=w, CLIENT_WIDTH=1
${REPORT} f * 10000 + w"
  EXPECT_STDERR "の値 1000011280 は")

kv_window_game(width_limit_keeps_the_shape
  SOURCE "project WIDTH=800, HEIGHT=600
*SYSTEM_START
var int w
var int h
WINDOW_SET WINDOW=0, WIDTH_LIMIT=640
WINDOW_GET WINDOW=0, TARGET=w, CLIENT_WIDTH=1
WINDOW_GET WINDOW=0, TARGET=h, CLIENT_HEIGHT=1
${REPORT} w * 10000 + h"
  EXPECT_STDERR "の値 1006400480 は")

kv_window_game(maximize_toggles
  SOURCE "project WIDTH=800, HEIGHT=600, RESIZABLE=1
*SYSTEM_START
var int a
var int b
var int c
WINDOW_SET WINDOW=0, MAXIMIZE=1
WAIT PASSES=2
WINDOW_GET WINDOW=0, TARGET=a, MAXIMIZED=1
WINDOW_GET WINDOW=0, TARGET=c, CLIENT_WIDTH=1
WINDOW_SET WINDOW=0, MAXIMIZE=1
WAIT PASSES=2
WINDOW_GET WINDOW=0, TARGET=b, MAXIMIZED=1
${REPORT} a * 100000 + b * 10000 + c"
  EXPECT_STDERR "の値 1000101920 は")

# The player drags the right edge to 1000 pixels (a replayed journal is the player here).
kv_window_game(client_size_after_the_user_resized
  SOURCE "project WIDTH=800, HEIGHT=600, RESIZABLE=1
*SYSTEM_START
var int w
var int h
WAIT PASSES=5
WINDOW_GET WINDOW=0, TARGET=w, CLIENT_WIDTH=1
WINDOW_GET WINDOW=0, TARGET=h, CLIENT_HEIGHT=1
${REPORT} w * 10000 + h"
  JOURNAL "1 Resized 0 0 1000 600 0 -"
  EXPECT_STDERR "の値 1010000750 は")

kv_window_game(engine_version
  SOURCE "*SYSTEM_START
var int v
var real r
ENGINE_SERVICE CODE=1, TARGET=v
ENGINE_SERVICE CODE=1, TARGET=r
${REPORT} v * 100000 + r * 10"
  EXPECT_STDERR "の値 1050205020 は")

kv_window_game(game_larger_than_the_desktop
  SOURCE "project WIDTH=2560, HEIGHT=1600
*SYSTEM_START
var int w
var int h
var int g
WINDOW_GET WINDOW=0, TARGET=w, CLIENT_WIDTH=1
WINDOW_GET WINDOW=0, TARGET=h, CLIENT_HEIGHT=1
WINDOW_GET WINDOW=0, TARGET=g, WIDTH=1
${REPORT} w * 10000 + h + g * 100000000"
  EXPECT_STDERR "の値 257009600540 は")

kv_window_game(close_mode_0_tells_the_scripts
  SOURCE "*SYSTEM_START
WINDOW_SET WINDOW=0, CLOSE_MODE=0
WAIT PASSES=10
${REPORT} CLOSE_REQUEST"
  JOURNAL "3 CloseRequest 0 0 0 0 0 -"
  EXPECT_STDERR "の値 1000000001 は")

kv_window_game(close_confirmation_answered_no
  SOURCE "*SYSTEM_START
WAIT PASSES=10
${REPORT} FRAME_COUNT"
  JOURNAL "3 CloseRequest 0 0 0 0 0 -"
  ANSWERS "いいえ"
  EXPECT_STDERR "終了します。よろしいですか？" "answer: いいえ" "の値 10000000[0-9][0-9] は")

kv_window_game(close_confirmation_answered_yes
  SOURCE "*SYSTEM_START
WAIT PASSES=100
${REPORT} FRAME_COUNT"
  JOURNAL "3 CloseRequest 0 0 0 0 0 -"
  ANSWERS "はい"
  EXPECT_EXIT 0
  EXPECT_STDERR "終了します。よろしいですか？" "answer: はい")

kv_window_game(dropped_file_in_the_engine_form
  SOURCE "*SYSTEM_START
WAIT PASSES=5
WINDOW_SET WINDOW=0, SCREEN_LAYER=str(DROPPED_COUNT) + DROPPED_FILE[0]"
  JOURNAL "1 DropBegin 0 0 0 0 0 -" "1 DropFile 0 0 0 0 0 2f746d702f612e706e67" "1 DropComplete 0 0 0 0 0 -"
  EXPECT_STDERR "error 101250" "\\[1\\\\tmp\\\\a\\.png\\]")

kv_window_game(key_presses_from_a_journal
  SOURCE "*SYSTEM_START
WAIT PASSES=10
${REPORT} PRESSES_A * 1000 + KEY_A"
  JOURNAL "2 KeyDown 0 65 0 0 0 -" "5 KeyUp 0 65 0 0 0 -"
  EXPECT_STDERR "の値 1000000994 は")

# The reports of the window commands.
kv_window_game(order_3_is_not_for_the_main_window
  SOURCE "*SYSTEM_START\nWINDOW_SET WINDOW=0, ORDER=3"
  EXPECT_STDERR "error 101310" "WINDOW_SET" "引数 ORDER の値 3 は")
kv_window_game(close_mode_3_is_not_for_the_main_window
  SOURCE "*SYSTEM_START\nWINDOW_SET WINDOW=0, CLOSE_MODE=3"
  EXPECT_STDERR "error 101310" "引数 CLOSE_MODE の値 3 は")
kv_window_game(sub_window_needs_a_title
  SOURCE "*SYSTEM_START\nWINDOW_SET WINDOW=2, WIDTH=100"
  EXPECT_STDERR "error 101320" "ウィンドウを開くにはタイトルを指定してください")
kv_window_game(main_window_cannot_be_hidden
  SOURCE "*SYSTEM_START\nWINDOW_HIDE WINDOW=0"
  EXPECT_STDERR "error 101330" "メインウィンドウは隠せません")
kv_window_game(screen_layer_must_exist
  SOURCE "*SYSTEM_START\nWINDOW_SET WINDOW=0, SCREEN_LAYER=\"nothing\""
  EXPECT_STDERR "error 101250" "\\[nothing\\]が存在しません")
kv_window_game(title_into_a_number
  SOURCE "*SYSTEM_START\nvar int n\nWINDOW_GET WINDOW=0, TARGET=n, TITLE=1"
  EXPECT_STDERR "error 101140")
