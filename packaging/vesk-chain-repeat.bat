REM 寸法値が水平な垂直寸法線を連続で、前回の設定で繰り返し作図 (vesk @VESK_VERSION@)
REM #jww
REM #cd
REM #h0
REM #zw
REM #1 寸法線の位置を指示（横方向の位置だけを使用） (L)free (R)Read
REM #2%d 高さを測る点を順に指示（終わりは［点指示終了］） (L)free (R)Read
REM #99#
REM #hr
REM #e
@echo off
if exist "%~dp0vesk.exe" goto run
setlocal
for /f "tokens=2 delims=:." %%c in ('chcp') do set vesk_was=%%c
set vesk_cp=932
for /f "tokens=3" %%c in ('reg query "HKLM\SYSTEM\CurrentControlSet\Control\Nls\CodePage" /v OEMCP 2^>nul') do if not "%%c"=="65001" set vesk_cp=%%c
chcp %vesk_cp% >nul
> "%~dp0JWC_TEMP.TXT" echo hevesk.exe がこのバッチファイルと同じフォルダにありません。バッチファイルは vesk.exe と同じフォルダに置いてください
chcp %vesk_was% >nul
exit /b 1
:run
start /w "" "%~dp0vesk.exe" --quick --chain
