REM 寸法値が水平な垂直寸法線を作図します (vesk)
REM #jww
REM #cd
REM #h0
REM #zw
REM #1- 寸法の始点を指示してください
REM #2 寸法の終点を指示してください
REM #3 寸法線を引く位置を指示してください
REM #4 寸法値を置く高さを指示してください
REM #e
start /w "" "%~dp0vesk.exe"
