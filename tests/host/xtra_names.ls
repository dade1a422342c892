-- Xtra names ignore case, but two that differ in case alone are told apart by the exact spelling.
expect(xtra("FILE").new().Interface contains "New(path:STRING, mode:STRING):FILE", "FILE is the C stream")
expect(xtra("File").new().Interface contains "FileExist(path:STRING):BOOL", "File is the suite's")
expect(xtra("pdfrect").new().Interface contains "New(c:PDFRect):PDFRect", "any other spelling finds a class")
expect(new(xtra "PDFRect").Interface contains "New(c:PDFRect):PDFRect", "new() and xtra without parentheses")
