REM 寸法値が水平な垂直寸法線、前回の設定で連続作図 (vesk)
REM #jww
REM #cd
REM #h0
REM #zw
REM #1- 寸法の始点を指示 (L)free (R)Read
REM #2 寸法の終点を指示 (L)free (R)Read
REM #3 寸法線の位置を指示（横方向の位置だけを使用） (L)free (R)Read
REM #4 寸法値の中心の高さを指示（高さだけを使用） (L)free (R)Read
REM #hr
REM #e
@echo off
if exist "%~dp0vesk.exe" goto run
> "%~dp0JWC_TEMP.TXT" echo hevesk.exe がこのバッチファイルと同じフォルダにありません。バッチファイルは vesk.exe と同じフォルダに置いてください
exit /b 1
:run
start /w "" "%~dp0vesk.exe" --quick
