@echo off
rem A console that starts in code page 437; then vesk.bat beside no vesk.exe, and the
rem console's code page as the batch file left it, in console.txt.
chcp 437 >nul
call "%~dp0vesk.bat"
set status=%errorlevel%
chcp > "%~dp0console.txt"
exit /b %status%
