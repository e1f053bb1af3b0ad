@echo off
rem A console that starts in code page 65001; then vesk-repeat.bat beside no vesk.exe, and the
rem console's code page as the batch file left it, in console.txt.
chcp 65001 >nul
call "%~dp0vesk-repeat.bat"
set status=%errorlevel%
chcp > "%~dp0console.txt"
exit /b %status%
