"""A transcript aligned word by word to the text that was said, to charge each error to a word."""


def aligned_errors(said, heard):
    """For each word of `said`, the errors charged to it by a least-cost alignment with `heard`
    and the words of `heard` it was matched with; an inserted word is charged to the word of
    `said` before it (the first, at the start)."""
    cost = [[0] * (len(heard) + 1) for _ in range(len(said) + 1)]
    for i in range(len(said) + 1):
        for j in range(len(heard) + 1):
            if i == 0 or j == 0:
                cost[i][j] = i + j
            else:
                cost[i][j] = min(cost[i - 1][j] + 1, cost[i][j - 1] + 1,
                                 cost[i - 1][j - 1] + (said[i - 1] != heard[j - 1]))
    errors = [0] * len(said)
    matched = [[] for _ in said]
    i, j = len(said), len(heard)
    while i > 0 or j > 0:
        if i > 0 and j > 0 and cost[i][j] == cost[i - 1][j - 1] + (said[i - 1] != heard[j - 1]):
            errors[i - 1] += said[i - 1] != heard[j - 1]
            matched[i - 1].insert(0, heard[j - 1])
            i, j = i - 1, j - 1
        elif i > 0 and cost[i][j] == cost[i - 1][j] + 1:
            errors[i - 1] += 1
            i -= 1
        else:
            at = max(i - 1, 0)
            if said:
                errors[at] += 1
                matched[at].insert(0, heard[j - 1])
            j -= 1
    return errors, matched
